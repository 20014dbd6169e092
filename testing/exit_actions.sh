# shellcheck shell=bash disable=SC2034
# Cleanups run when the shell exits, the newest first, on success and on failure alike. A script
# and the helpers it sources each add their own with at_exit, so that none replaces another's EXIT
# trap. A subshell (such as a case of cases.sh) starts a list of its own: the parent's cleanups
# stay the parent's. An action sees the status the shell exits with as $exit_status.

at_exit() {  # COMMAND: evaluated when this shell exits
  if [[ ${exit_actions_shell:-} != "$BASHPID" ]]; then
    exit_actions=()
    exit_actions_shell=$BASHPID
  fi
  exit_actions+=("$1")
  trap run_exit_actions EXIT
}

run_exit_actions() {
  exit_status=$?
  local i
  for ((i = ${#exit_actions[@]} - 1; i >= 0; i--)); do eval "${exit_actions[i]}" || true; done
}
