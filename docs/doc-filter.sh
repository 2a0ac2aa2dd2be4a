#!/bin/sh
# Doxygen input filter: the headers' comments are plain // comments, so they become /// ones.
# A '#' before a word in a comment ('#nn', '#code') is form-file notation, not a link.
sed -e 's|^\([[:space:]]*\)//\([^/]\)|\1///\2|' -e 's|^\([[:space:]]*\)//$|\1///|' \
    -e '/^[[:space:]]*\/\/\//s/#\([A-Za-z]\)/\\#\1/g' "$1"
