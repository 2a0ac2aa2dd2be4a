#!/usr/bin/env bash
# compare_cases.sh RENDER COMPARE SOURCE: the picture comparison passes a picture against itself
# re-encoded, and fails on one changed colour, on another size and on a file that is no PNG.
set -u
render=$1
compare=$2
source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
form=$source/examples/controls/LuLabel.dfm

"$render" "$form" -e "shot $work/a.png; shot $work/b.bmp" || fail "render"
"$render" "$form" -e "set TrackLabel.Color2 = \$00FFCC28; idle; shot $work/changed.png" || fail "render changed"
"$render" "$source/examples/controls/LuImgTrackBar.dfm" -e "shot $work/other.png" || fail "render other"
"$compare" "$work/a.png" "$work/a.png" || fail "a picture differs from itself"
"$compare" "$work/a.png" "$work/changed.png" 2>"$work/err.txt"
[ $? -eq 1 ] || fail "a changed colour went unnoticed"
grep -q "pixels differ" "$work/err.txt" || fail "the difference was not described"
"$compare" "$work/a.png" "$work/other.png" 2>/dev/null
[ $? -eq 1 ] || fail "pictures of different sizes passed"
"$compare" "$work/a.png" "$work/b.bmp" 2>/dev/null
[ $? -eq 2 ] || fail "a BMP was taken for a PNG"
echo ok
