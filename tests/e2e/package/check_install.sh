#!/usr/bin/env bash
# The package as a user gets it. For each build tree given (a static and a shared one): installs it
# into a scratch prefix and moves that prefix elsewhere (nothing may depend on where it was
# installed), checks what was installed, then builds the consumer project and every C++ example
# of README.md against it, each by find_package and by pkg-config, and runs them; the examples that
# open windows run on a private Xvfb and are driven as their `<!-- check: ... -->` line says.
#   check_install.sh BUILD_DIR...
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "install: $*" >&2
  exit 1
}

# The README's blocks, and the files it quotes, which must say what the repository holds.
blocks=$work/readme
mkdir -p "$blocks"
awk -v out="$blocks" -f "$here/readme_blocks.awk" "$root/README.md"
[[ -f "$blocks/CMakeLists.txt" ]] || fail "README.md has no cmake project block"
for path_file in "$blocks"/file-*.path; do
  [[ -e "$path_file" ]] || continue
  quoted=$(cat "$path_file")
  cmp -s "${path_file%.path}.text" "$root/$quoted" || fail "README.md quotes $quoted, which now differs"
done

# Examples run from a folder where examples/ is the repository's, so what they write stays here.
run_dir=$work/run
mkdir -p "$run_dir"
ln -s "$root/examples" "$run_dir/examples"

start_xvfb() {
  [[ -n "$xvfb_pid" ]] && return
  command -v Xvfb >/dev/null || fail "Xvfb is needed for the examples that open windows"
  mkfifo "$work/display"
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 800x600x24 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  local number
  read -r number <"$work/display"
  export XVFB_DISPLAY=":$number"
}

# run_example PROGRAM CHECK: runs it as the check line says (x11; click X Y; key KEY; expect TEXT).
run_example() {
  local program=$1 check=$2 out=$work/out.txt x11=0 steps=() expect=()
  local IFS=';'
  read -ra parts <<<"$check"
  unset IFS
  local part
  for part in "${parts[@]}"; do
    part=${part#"${part%%[![:space:]]*}"}
    case "$part" in
      "") ;;
      x11) x11=1 ;;
      "click "* | "key "*) steps+=("$part") ;;
      "expect "*) expect+=("${part#expect }") ;;
      *) fail "$program: unknown check step '$part'" ;;
    esac
  done
  if ((x11 == 0)); then
    (cd "$run_dir" && timeout 60 "$program" >"$out") || fail "$program failed"
  else
    start_xvfb
    (cd "$run_dir" && DISPLAY=$XVFB_DISPLAY exec timeout 60 "$program" >"$out") &
    local pid=$! window
    window=$(DISPLAY=$XVFB_DISPLAY timeout 30 xdotool search --sync --onlyvisible --classname lumira | head -1) ||
      fail "$program showed no window"
    local step
    for step in "${steps[@]}"; do
      read -r verb a b <<<"$step"
      case "$verb" in
        click) DISPLAY=$XVFB_DISPLAY xdotool mousemove --window "$window" "$a" "$b" click 1 ;;
        key) DISPLAY=$XVFB_DISPLAY xdotool mousemove --window "$window" 1 1 key "$a" ;;
      esac
    done
    wait "$pid" || fail "$program failed (or did not end when asked)"
  fi
  local text
  for text in "${expect[@]}"; do
    grep -qF -- "$text" "$out" || fail "$program printed '$(cat "$out")', not '$text'"
  done
}

version=$(sed -n 's/^#define LUMIRA_VERSION_STRING "\(.*\)"$/\1/p' "$1/include/lumira/Version.hpp")
for build in "$@"; do
  kind=static
  grep -Eqi '^BUILD_SHARED_LIBS:[A-Z]+=(ON|1|TRUE|YES)$' "$build/CMakeCache.txt" && kind=shared
  cmake --install "$build" --prefix "$work/$kind/staging" >/dev/null
  mv "$work/$kind/staging" "$work/$kind/prefix"
  prefix=$work/$kind/prefix

  # What was installed: public headers only, the version header, the tools; a shared library
  # carries its major version in its SONAME.
  [[ -f "$prefix/include/lumira/Version.hpp" ]] || fail "$kind: no lumira/Version.hpp"
  private=$(find "$prefix/include" -name '*_p.hpp' | head -1)
  [[ -z "$private" ]] || fail "$kind: a private header was installed: $private"
  for tool in lumira-render lumira-make-gallery lumira-pick-folder; do
    [[ -x "$prefix/bin/$tool" ]] || fail "$kind: $tool is not installed"
  done
  "$prefix/bin/lumira-render" --palette >/dev/null || fail "$kind: the installed lumira-render does not run"
  pcdir=$(find "$prefix" -name lumira.pc -printf '%h\n' | head -1)
  [[ -n "$pcdir" ]] || fail "$kind: no lumira.pc"
  libdir=$(PKG_CONFIG_PATH=$pcdir pkg-config --variable=libdir lumira)
  [[ "$(PKG_CONFIG_PATH=$pcdir pkg-config --modversion lumira)" == "$version" ]] ||
    fail "$kind: lumira.pc's version is not $version"
  if [[ $kind == shared ]]; then
    major=${version%%.*}
    soname=$(readelf -d "$libdir/liblumira.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
    [[ "$soname" == "liblumira.so.$major" && -e "$libdir/$soname" ]] || fail "shared: SONAME is '$soname'"
  fi

  # The consumer project, by find_package.
  cmake -S "$here/consumer" -B "$work/$kind/consumer" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$work/$kind/consumer" >/dev/null
  "$work/$kind/consumer/consumer" >/dev/null || fail "$kind: the consumer project failed"

  # Every README example, by the README's own CMakeLists.txt and by pkg-config.
  for source in "$blocks"/example-*.cpp; do
    name=$(basename "$source" .cpp)
    project=$work/$kind/$name
    mkdir -p "$project"
    cp "$blocks/CMakeLists.txt" "$project/CMakeLists.txt"
    cp "$source" "$project/main.cpp"
    cmake -S "$project" -B "$project/build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
    cmake --build "$project/build" >/dev/null 2>"$project/build.log" ||
      { cat "$project/build.log" >&2; fail "$kind: README $name does not build by find_package"; }
    # shellcheck disable=SC2046  # pkg-config's words are meant to split
    c++ "$project/main.cpp" $(PKG_CONFIG_PATH=$pcdir pkg-config --cflags --libs lumira) \
      -Wl,-rpath,"$libdir" -o "$project/app-pc" 2>"$project/pc.log" ||
      { cat "$project/pc.log" >&2; fail "$kind: README $name does not build by pkg-config"; }
    check=$(cat "$blocks/$name.check")
    run_example "$project/build/app" "$check"
    run_example "$project/app-pc" "$check"
  done
  echo "install ($kind): ok"
done
