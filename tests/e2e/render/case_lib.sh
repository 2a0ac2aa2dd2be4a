# Sourced by the case scripts (SCRIPT TOOL FORMS CASE): the arguments, a private working folder
# removed at exit, and the helpers every case uses.
set -u
tool=$1
forms=$2
case_name=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() { echo "FAIL: $*" >&2; exit 1; }
# run EXPECTED_RC ARGS...: runs the tool, keeping stdout in out.txt and stderr in err.txt.
run() {
  local want=$1
  shift
  "$tool" "$@" >out.txt 2>err.txt
  local rc=$?
  [ "$rc" -eq "$want" ] || { cat err.txt >&2; fail "exit code $rc, expected $want for: $*"; }
}
# tool_path PATH: PATH as the tool spells the paths it hands back. A Windows tool under Wine
# (LUMIRA_TOOL_PATHS=windows) sees this machine's folders through a drive letter, with '\'.
tool_path() {
  if [ "${LUMIRA_TOOL_PATHS:-}" = windows ]; then
    winepath -w "$1" | tr -d '\r'
  else
    printf '%s\n' "$1"
  fi
}
