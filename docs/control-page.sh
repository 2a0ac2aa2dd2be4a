#!/usr/bin/env bash
# Writes one control's reference page: its picture, rendered by lumira-render from an example
# form, its published properties with their defaults and C++ accessors and its public fields,
# from the class metadata (lumira-render --describe).
#   control-page.sh RENDER CLASS FORM OUT_DIR     writes OUT_DIR/pages/CLASS.md, OUT_DIR/pictures/CLASS.png
set -euo pipefail
render=$1 class=$2 form=$3 out=$4
mkdir -p "$out/pages" "$out/pictures"
describe=$("$render" --describe "$class")
# Two fade ticks in, so the picture shows the control as it runs, not only its first frame.
"$render" "$form" -e "wait 100; idle; shot $out/pictures/$class.png" >/dev/null
{
  echo "# $class {#control_$class}"
  echo
  echo "\\image html $class.png"
  echo
  echo "Example form: \`$form\`; class reference: lu::$class."
  echo "Its parent class is \`$(sed -n '1s/.*(\(.*\)).*/\1/p' <<<"$describe")\`."
  echo
  echo "| property | kind | default, storage | C++ getter | C++ setter |"
  echo "|---|---|---|---|---|"
  awk '
    function flush() {
      if (name != "") printf "| `%s` | %s | %s | %s | %s |\n", name, kind, store, getter, setter
      name = ""
    }
    function code(s) { return s == "" ? "" : "`" s "`" }
    # Values go in <code>, not backticks: Doxygen reads a backtick before a quote as a quotation.
    function value(s) {
      gsub(/&/, "\\&amp;", s); gsub(/</, "\\&lt;", s); gsub(/>/, "\\&gt;", s); gsub(/\|/, "\\|", s)
      return "<code>" s "</code>"
    }
    NR == 1 { next }
    /^    C\+\+ field / { getter = code($3); setter = code($3 " = handler"); next }
    /^    C\+\+ / {
      line = $0
      if (match(line, /getter [A-Za-z0-9_]+\(\)/)) getter = code(substr(line, RSTART + 7, RLENGTH - 7))
      if (match(line, /setter [A-Za-z0-9_]+\(\)/)) setter = code(substr(line, RSTART + 7, RLENGTH - 7))
      next
    }
    /^  (field|operation) / { flush(); next }
    /^  / {
      flush()
      line = substr($0, 3)
      name = line; sub(/ .*/, "", name)
      rest = substr(line, length(name) + 2)
      split("default |always stored|stored when|properties stored|read-only", marks, "|")
      cut = 0
      for (i = 1; i <= 5; ++i) {
        p = index(rest, marks[i])
        if (p > 0 && (cut == 0 || p < cut)) cut = p
      }
      kind = cut > 0 ? substr(rest, 1, cut - 2) : rest
      store = cut > 0 ? substr(rest, cut) : ""
      if (store ~ /^default /) {
        v = substr(store, 9); extra = ""
        if (sub(/, stored conditionally$/, "", v)) extra = ", stored conditionally"
        store = "default " value(v) extra
      }
      getter = ""; setter = ""
    }
    END { flush() }
  ' <<<"$describe"
  fields=$(awk '
    /^  field / {
      kind = substr($0, length("  field " $2) + 2); sub(/ not stored$/, "", kind)
      printf "| `%s` | %s | `%s` |\n", $2, kind, $2
    }
  ' <<<"$describe")
  if [[ -n "$fields" ]]; then
    echo
    echo "Public fields: not published and never stored in a form file. Code sets and reads them on the"
    echo "object; scripts with \`set Name.Field = VALUE\` and \`print Name.Field\`."
    echo
    echo "| field | kind in scripts | C++ member |"
    echo "|---|---|---|"
    echo "$fields"
  fi
  echo
  operations=$(sed -n 's/^  operation \(.*\)$/`\1`/p' <<<"$describe" | paste -sd'|' - | sed 's/|/, /g')
  [[ -z "$operations" ]] || echo 'Operations a script may call (`call Name.Operation`): '"$operations."
} >"$out/pages/$class.md"
