#!/usr/bin/env bash
# The per-control examples as the README tells a user to build them: against a fresh install of
# the package, as a project of their own; then each runs headless to the picture it writes.
#   build_control_examples.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$root/examples/controls" -B "$work/controls" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/controls" -j 4 >/dev/null
for program in "$work"/controls/example-*; do
  DISPLAY= "$program" --shot "$work/shot.png" >/dev/null
  test -s "$work/shot.png"
  rm "$work/shot.png"
done
echo "control examples: built against the install and ran"
