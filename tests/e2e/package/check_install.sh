#!/usr/bin/env bash
# Installs a build tree into a scratch prefix, then builds and runs a separate consumer project
# against it with find_package, and checks the pkg-config file.
set -euo pipefail
build=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$here/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/consumer" -j 4 >/dev/null
"$work/consumer/consumer"
libdir=$(find "$work/prefix" -name lumira.pc -printf '%h\n' | head -1)
PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs lumira >/dev/null
test -x "$work/prefix/bin/lumira-render"
test -x "$work/prefix/bin/lumira-make-gallery"
test -x "$work/prefix/bin/lumira-pick-folder"
echo "install: ok"
