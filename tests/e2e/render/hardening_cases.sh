#!/usr/bin/env bash
# hardening_cases.sh TOOL FORMS CASE: lumira-render against hostile or extreme input; exits non-zero
# on failure.
source "$(dirname "${BASH_SOURCE[0]}")/case_lib.sh"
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
  reader_limits)
    # Small files that ask for gigabytes, and a device that never ends: refused at once, in one
    # positioned line, and nothing is shot.
    run 1 "$forms/huge-client.dfm" -e "shot never.png"
    one_line_error
    grep -q "huge-client.dfm:3:18: Huge.ClientHeight: a window or control of" err.txt || fail "no surface limit"
    run 1 "$forms/rle-huge.dfm" -e "shot never.png"
    one_line_error
    grep -q "rle-huge.dfm:5:23: F.B.ImageFront.Data: .*18000 x 18000 pixels pass the limit" err.txt || fail "no pixel limit"
    run 1 /dev/zero
    one_line_error
    expect_err "/dev/zero:1:1: not a text form file: it starts with #0 where 'object' belongs"
    [ ! -e never.png ] || fail "a shot was written"
    ;;
  oversized_save_reads_back)
    # A size past what a window can be is kept at the largest one, and what is saved reads back.
    printf 'object F: TForm\n  ClientWidth = 100\n  ClientHeight = 40\n  object B: TLuImgProgressBar\n  end\nend\n' >bar.dfm
    run 0 bar.dfm -e "set B.Top = 23; set B.Height = 2147483647; print B.Height; save saved.dfm"
    grep -qx "B.Height = 32767" out.txt || fail "the height was not kept at the largest"
    run 0 saved.dfm -e "print B.Top; print B.Height; shot s.png"
    [ "$(cat out.txt)" = "$(printf 'B.Top = 23\nB.Height = 32767')" ] || fail "the saved form read back differently"
    ;;
  *) fail "unknown case $case_name" ;;
esac
exit 0
