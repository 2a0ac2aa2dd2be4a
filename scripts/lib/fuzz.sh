# Sourced: the fuzz targets as scripts/test and scripts/fuzz-long build and run them.
#   build_fuzz_targets JOBS       configures build/fuzz with clang and builds every target
#   fuzz_targets                  prints the built targets, one path a line
#   run_fuzz_target TARGET SECS [LIBFUZZER-OPTION ...]
#                                 runs TARGET for SECS seconds on its corpus, build/fuzz/corpus/NAME,
#                                 which grows run after run (seeded from fuzz/seeds/NAME); a failure
#                                 leaves its input in build/fuzz/artifacts/NAME/ and the log's tail on
#                                 standard error, and returns non-zero
build_fuzz_targets() {
  cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DLUMIRA_BUILD_FUZZ=ON -DLUMIRA_BUILD_TESTS=OFF \
    -DLUMIRA_BUILD_BENCH=OFF -DLUMIRA_BUILD_TOOLS=OFF >/dev/null
  cmake --build build/fuzz -j "$1"
}

fuzz_targets() {
  local target
  for target in build/fuzz/fuzz/fuzz_*; do
    [[ -x "$target" ]] && echo "$target"
  done
  return 0
}

run_fuzz_target() {
  local target=$1 seconds=$2
  shift 2
  local name corpus artifacts seeds=()
  name=$(basename "$target")
  corpus="build/fuzz/corpus/$name"
  artifacts="build/fuzz/artifacts/$name/"
  mkdir -p "$corpus" "$artifacts"
  [[ -d "fuzz/seeds/${name#fuzz_}" ]] && seeds=("fuzz/seeds/${name#fuzz_}")
  "$target" -max_total_time="$seconds" -print_final_stats=0 -artifact_prefix="$artifacts" "$@" \
    "$corpus" "${seeds[@]}" 2>"build/fuzz/$name.log" \
    || { tail -50 "build/fuzz/$name.log" >&2; return 1; }
}
