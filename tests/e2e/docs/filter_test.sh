#!/bin/sh
# The API reference's input filter on a header of every kind of comment it meets, against the text
# Doxygen must be given.   filter_test.sh FILTER
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sh "$1" "$here/filter_input.hpp" | diff -u "$here/filter_expected.hpp" -
