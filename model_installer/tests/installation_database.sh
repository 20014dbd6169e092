# shellcheck shell=bash disable=SC2034,SC2154
# The database beside an installation of Dravelin, for the end-to-end tests of both platforms:
# made, filled and read with isql-fb. Source it; the sourcing script defines fail and $run.

create_database() {  # FOLDER SQL [LINE_END]: quilvane.fdb holding SQL's tables and rows, named by the settings
  local db=$1/quilvane.fdb eol=${3:-\\n}
  printf "CREATE DATABASE '%s' DEFAULT CHARACTER SET WIN1252;\n%s\nCOMMIT;\n" "$db" "$2" \
    >"$1.create.sql"
  isql-fb -q -user SYSDBA -i "$1.create.sql" >"$1.create.log" 2>&1 ||
    fail "cannot create the database: $(cat "$1.create.log")"
  printf "[QuilvaneConnection]${eol}DriverName=Interbase${eol}Database=%s${eol}User_Name=SYSDBA${eol}" \
    "$db" >"$1/dbxconnections.ini"
}

# Embedded Firebird lets one process at a time open the file: only once the program has ended.
query() {  # DATABASE SELECT: its one-column rows, trimmed, joined by ";"
  printf 'SET HEADING OFF;\n%s\n' "$2" >"$run/query.sql"
  isql-fb -q -b -user SYSDBA -ch UTF8 -i "$run/query.sql" "$1" 2>&1 |
    sed -e 's/ *$//' -e '/^$/d' | paste -sd ';'
}
expect_rows() {  # DATABASE SELECT ROWS
  local rows
  rows=$(query "$1" "$2")
  [[ $rows == "$3" ]] || fail "rows: $rows; expected: $3"
}

modelo='CREATE TABLE MODELO (EQUIP VARCHAR(40), CODIGO INTEGER);'
# Two rows of one model, a model the run does not know with one of the run's codes, a stale code.
old_models="INSERT INTO MODELO VALUES ('RW CARD', 1); INSERT INTO MODELO VALUES ('RW CARD', 2);
INSERT INTO MODELO VALUES ('OUTRO', 22); INSERT INTO MODELO VALUES ('RW BLUE 671', 99);"
old_rows='RW CARD|1;RW CARD|2;OUTRO|22;RW BLUE 671|99'
new_rows='RW POINTLINE|7;RW DUOCARD|19;RW IPOINTLINE|20;OUTRO|22;RW CARD|22;RW BLUE|35;RW BLUE 671|46'
models_by_code="SELECT EQUIP || '|' || CODIGO FROM MODELO ORDER BY CODIGO, EQUIP;"
# shellcheck disable=SC2016  # Firebird's own names carry the dollar
user_tables='SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1;'
complete="Atualização Concluída com êxito    "
incomplete="Atualização NÃO concluída. Modelos não atualizados:"
