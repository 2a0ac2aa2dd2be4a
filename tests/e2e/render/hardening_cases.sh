#!/usr/bin/env bash
# hardening_cases.sh TOOL FORMS CASE: lumira-render against hostile or extreme input; exits non-zero
# on failure.
set -u
tool=$1
forms=$2
case_name=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() { echo "FAIL: $*" >&2; exit 1; }
run() {
  local want=$1
  shift
  "$tool" "$@" >out.txt 2>err.txt
  local rc=$?
  [ "$rc" -eq "$want" ] || { cat err.txt >&2; fail "exit code $rc, expected $want for: $*"; }
}
expect_err() { grep -qx -- "$1" err.txt || { cat err.txt >&2; fail "standard error is not: $1"; }; }
one_line_error() { [ "$(wc -l <err.txt)" -eq 1 ] || { cat err.txt >&2; fail "the error is not one line"; }; }

case "$case_name" in
  empty_shots)
    printf 'object Z: TForm\n  ClientWidth = 0\n  ClientHeight = 20\nend\n' >z.dfm
    for ext in png bmp; do
      run 2 z.dfm -e "shot z.$ext"
      one_line_error
      grep -q "Cannot write an empty image as" err.txt || fail "no clear error for an empty .$ext shot"
      [ ! -e "z.$ext" ] || fail "an empty .$ext shot left a file"
    done
    left=$(ls | grep -v -e "^out.txt$" -e "^err.txt$" -e "^z.dfm$")
    [ -z "$left" ] || fail "files were left behind: $left"
    ;;
  *) fail "unknown case $case_name" ;;
esac
exit 0
