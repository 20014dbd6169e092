# shellcheck shell=bash
# Runs the cases of an end-to-end script, each in a subshell of its own and a fresh folder ($work),
# and counts how they went. The sourcing script may define begin_case (run first, in the case's
# subshell) and must define end_case STATUS (run when the case ends, whatever ended it, after the
# case's own at_exit actions).

# shellcheck source=exit_actions.sh
source "$(dirname "${BASH_SOURCE[0]}")/exit_actions.sh"

passed=0 failed=()

run_case() {  # NAME FUNCTION ARGS...
  local name=$1 rc=0
  shift
  echo "--- $name"
  set +e
  (
    set -e
    work=$(mktemp -d)
    at_exit 'end_case $exit_status'
    if declare -F begin_case >/dev/null; then begin_case; fi
    cd "$work"
    "$@"
  )
  rc=$?
  set -e
  if ((rc == 0)); then passed=$((passed + 1)); echo "ok"; else failed+=("$name"); echo "FAILED"; fi
}

# For a case whose try can prove nothing on a busy machine (the machine outran what the try
# needed): FUNCTION FOLDER is tried up to three times, each in a folder of its own under $work,
# until it is true; each void try is told as VOID. A program at fault fails every try.
tried_until_it_proves() {  # VOID FUNCTION
  local try
  for try in 1 2 3; do
    "$2" "$work/try$try" && return 0
    echo "  try $try: $1"
  done
  echo "  $1, in every try" >&2
  return 1
}

report_cases() {  # TITLE [MORE]: the summary line; false when any case failed
  local summary="$passed passed, ${#failed[@]} failed" name
  for name in "${failed[@]}"; do summary+=" [$name]"; done
  echo "$1: $summary${2:+; $2}"
  ((${#failed[@]} == 0))
}
