#!/bin/sh
# Doxygen input filter: the headers' comments are plain // comments, so they become /// ones.
# A backslash in a comment is a Windows path's ("C:\"), never a command; a '#' before a word
# ('#nn', '#code') is form-file notation, not a link.
sed -e 's|^\([[:space:]]*\)//\([^/]\)|\1///\2|' -e 's|^\([[:space:]]*\)//$|\1///|' \
    -e '/^[[:space:]]*\/\/\//s/\\/\\\\/g' \
    -e '/^[[:space:]]*\/\/\//s/#\([A-Za-z]\)/\\#\1/g' "$1"
