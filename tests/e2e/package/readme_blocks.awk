# Splits README.md's fenced blocks into files under `out`, so that the tests build what the README
# shows, as written:
#   example-N.cpp    each ```cpp block (a complete program), N from 1
#   example-N.check  the `<!-- check: ... -->` line just above it, if any (how to run it)
#   CMakeLists.txt   the first ```cmake block (the project that uses the package)
#   file-N.path, file-N.text   a block under `<!-- file: PATH -->`: what the README says PATH holds
# usage: awk -v out=DIR -f readme_blocks.awk README.md
function flush_note() { check = ""; file = "" }
/^<!-- check: .* -->$/ { check = $0; sub(/^<!-- check: /, "", check); sub(/ -->$/, "", check); next }
/^<!-- file: .* -->$/ { file = $0; sub(/^<!-- file: /, "", file); sub(/ -->$/, "", file); next }
/^```/ && !inside {
  inside = 1
  lang = substr($0, 4)
  target = ""
  if (file != "") {
    ++files
    print file > (out "/file-" files ".path")
    close(out "/file-" files ".path")
    target = out "/file-" files ".text"
    printf "" > target
  } else if (lang == "cpp") {
    ++examples
    print check > (out "/example-" examples ".check")
    close(out "/example-" examples ".check")
    target = out "/example-" examples ".cpp"
  } else if (lang == "cmake" && !cmake_seen) {
    cmake_seen = 1
    target = out "/CMakeLists.txt"
  }
  flush_note()
  next
}
/^```/ && inside { inside = 0; if (target != "") close(target); target = ""; next }
inside && target != "" { print > target; next }
!/^[ \t]*$/ { flush_note() }
