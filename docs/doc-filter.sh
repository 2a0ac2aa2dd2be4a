#!/bin/sh
# Doxygen input filter: the headers' comments are plain // comments, so a comment line becomes a
# /// one, and a comment after a declaration on its line (a field, an enumerator, a parameter:
# "int Width = 0;  // in pixels") becomes a ///< one that documents what stands before it.
# A backslash in a comment is a Windows path's ("C:\"), never a command; a '#' before a word
# ('#nn', '#code') is form-file notation, not a link.
exec awk '
# The comment text as Doxygen must read it.
function escaped(text,    out, i, c) {
  out = ""
  for (i = 1; i <= length(text); i++) {
    c = substr(text, i, 1)
    if (c == "\\") out = out "\\\\"
    else if (c == "#" && substr(text, i + 1, 1) ~ /[A-Za-z]/) out = out "\\#"
    else out = out c
  }
  return out
}
# Where a // comment starts outside string and character literals; 0 when there is none.
function comment_start(line,    i, c, quote) {
  quote = ""
  for (i = 1; i < length(line); i++) {
    c = substr(line, i, 1)
    if (quote != "") {
      if (c == "\\") i++
      else if (c == quote) quote = ""
    } else if (c == "\"" || c == "\047") {
      quote = c
    } else if (c == "/" && substr(line, i + 1, 1) == "/") {
      return i
    }
  }
  return 0
}
{
  line = $0
  if (line ~ /^[ \t]*\/\//) {
    start = index(line, "//")
    indent = substr(line, 1, start - 1)
    text = substr(line, start + 2)
    if (substr(text, 1, 1) == "/") text = substr(text, 2)
    # A comment line aligned under the comment after a declaration goes on with that comment.
    if (start == trailing) {
      print indent "///<" escaped(text)
      next
    }
    trailing = 0
    print indent "///" escaped(text)
    next
  }
  trailing = 0
  start = comment_start(line)
  if (start > 1) {
    code = substr(line, 1, start - 1)
    text = substr(line, start + 2)
    declaration = code
    sub(/[ \t]+$/, "", declaration)
    # After a declaration, not after the end of a class ("};") or a comment Doxygen reads already.
    if (declaration ~ /[;,]$/ && declaration !~ /^[ \t]*}[ \t]*;$/ && substr(text, 1, 1) != "/") {
      trailing = start
      print code "///<" escaped(text)
      next
    }
  }
  print line
}' "$1"
