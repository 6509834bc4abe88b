#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit tests (also
# under ASan/UBSan), the error-page fuzzer, the Windows checks, the
# end-to-end tests of the real executable under Xvfb, and the MinGW build
# under Wine.
#
# RAVELUNE_ENGINE_TESTS_ONLY=1 leaves out what does not depend on the
# engine (the sanitizer and MinGW builds), for a second engine on a release
# whose compilers were tested already. RAVELUNE_PHASE_TIMES names a file
# that each phase's name and seconds are added to, and for a phase that
# failed, what failed (CI prints them last, where a reader of its log looks).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# The tests ctest last saw fail in the build folder |1|, on one line.
failed_tests() {
  local list="$1/Testing/Temporary/LastTestsFailed.log"
  [ -s "$list" ] && cut -d: -f2- "$list" | paste -sd ' '
}

# Runs |3...| as the phase named |1|, noting its time and, if it fails,
# the tests that failed in the build folder |2| (may be empty).
phase() {
  local name=$1 folder=$2 started=$SECONDS code=0 failed=""
  shift 2
  [ -z "$folder" ] || rm -f "$folder/Testing/Temporary/LastTestsFailed.log"
  echo "== $name"
  "$@" || code=$?
  echo "== $name: $((SECONDS - started)) s"
  if [ $code -ne 0 ]; then
    failed="FAILED (exit $code)"
    if [ -n "$folder" ] && tests=$(failed_tests "$folder"); then
      failed="$failed: $tests"
    fi
  fi
  if [ -n "${RAVELUNE_PHASE_TIMES:-}" ]; then
    printf '%s\t%s\t%s\n' "$name" "$((SECONDS - started))" "$failed" \
      >>"$RAVELUNE_PHASE_TIMES"
  fi
  return $code
}

build_tests() {
  ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
  build "$repo_dir/build"
}

sanitizer_tests() {
  CC=clang CXX=clang++ build "$repo_dir/build-sanitize" \
    -DRAVELUNE_BUILD_RUNTIME=OFF -DRAVELUNE_SANITIZE=ON &&
    ctest --test-dir "$repo_dir/build-sanitize" --output-on-failure \
      -L 'unit|fuzz'
}

windows_tests() {
  build "$repo_dir/build-windows" \
    -DCMAKE_TOOLCHAIN_FILE="$repo_dir/cmake/mingw-w64.cmake" &&
    ctest --test-dir "$repo_dir/build-windows" --output-on-failure
}

phase "Packages and the build" "" build_tests
# The unit tests read captions back from a real X server.
ensure_display

status=0
phase "Tests of the build" "$repo_dir/build" \
  ctest --test-dir "$repo_dir/build" --output-on-failure || status=1
if [ "${RAVELUNE_ENGINE_TESTS_ONLY:-}" = 1 ]; then
  echo "== The sanitizer and MinGW builds are left out" \
       "(RAVELUNE_ENGINE_TESTS_ONLY=1)"
  exit $status
fi
phase "Unit tests and fuzzer under ASan and UBSan" \
  "$repo_dir/build-sanitize" sanitizer_tests ||
  status=1
phase "The MinGW build under Wine" "$repo_dir/build-windows" \
  windows_tests || status=1
exit $status
