#!/usr/bin/env bash
# The Windows tests' database in a folder named with accents, reached through the test bridge by
# its Linux path: made empty, or removed with its folder.
# Usage: accented_database.sh create|remove FOLDER
set -euo pipefail
folder=$2
case $1 in
  create)
    rm -rf "$folder"
    mkdir -p "$folder"
    printf "CREATE DATABASE '%s';\n" "$folder/quilvane.fdb" >"$folder/create.sql"
    # isql reads the file name in its locale's character set: UTF-8, as the path is.
    LC_ALL=C.UTF-8 isql-fb -q -user SYSDBA -i "$folder/create.sql"
    ;;
  remove) rm -rf "$folder" ;;
  *) echo "usage: $0 create|remove FOLDER" >&2; exit 2 ;;
esac
