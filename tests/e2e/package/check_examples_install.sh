#!/usr/bin/env bash
# The examples as a user gets them from a fresh install: lumira-showcase finds its installed form
# on its own and renders its tour, and the per-control examples build as the README tells, as a
# project of their own against the package; then each runs headless to the picture it writes.
#   check_examples_install.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
test -f "$work/prefix/share/lumira/showcase.dfm"
(cd "$work" && DISPLAY= "$work/prefix/bin/lumira-showcase" --tour "$work/tour") | grep -q "of $work/prefix/share/lumira/showcase.dfm"
test -s "$work/tour/contact-sheet.png"
cmake -S "$root/examples/controls" -B "$work/controls" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/controls" -j 4 >/dev/null
for program in "$work"/controls/example-*; do
  DISPLAY= "$program" --shot "$work/shot.png" >/dev/null
  test -s "$work/shot.png"
  rm "$work/shot.png"
done
echo "examples: the installed showcase and the control examples built against the install ran"
