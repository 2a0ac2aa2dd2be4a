#!/usr/bin/env bash
# generated_examples.sh GENERATOR SOURCE: the example forms and skins in the repository are what
# lumira-make-gallery draws, byte for byte, so every picture in them comes from the library's own
# canvas (text in the pinned fonts). A difference names the file and says how to regenerate.
set -euo pipefail
generator=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../../../scripts/lib/pin-fonts.sh
source "$source/scripts/lib/pin-fonts.sh"
pin_fonts "$work/fontconfig"
"$generator" "$work/out" >/dev/null
failed=0
while IFS= read -r made; do
  rel=${made#"$work/out/"}
  if ! cmp -s "$made" "$source/examples/$rel"; then
    echo "examples/$rel is not what lumira-make-gallery draws; run scripts/pictures" >&2
    failed=1
  fi
done < <(find "$work/out" -type f | sort)
exit $failed
