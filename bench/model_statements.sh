# shellcheck shell=bash
# The twelve statements of Dravelin's run as an isql-fb script: each model's delete and insert,
# word for word as the run sends them, then the commit that ends the model's transaction, as the
# run ends each model's.
model_statements() {
  local model
  for model in "RW POINTLINE|7" "RW DUOCARD|19" "RW IPOINTLINE|20" "RW CARD|22" "RW BLUE|35" "RW BLUE 671|46"; do
    echo "DELETE FROM MODELO WHERE EQUIP = '${model%|*}';"
    echo "INSERT INTO MODELO (EQUIP, CODIGO) VALUES ('${model%|*}', ${model#*|});"
    echo "COMMIT;"
  done
}
