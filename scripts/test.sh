#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit tests (also
# under ASan/UBSan), the error-page fuzzer, the Windows checks, the
# end-to-end tests of the real executable under Xvfb, and the MinGW build
# under Wine.
#
# RAVELUNE_ENGINE_TESTS_ONLY=1 leaves out what does not depend on the
# engine (the sanitizer and MinGW builds), for a second engine on a release
# whose compilers were tested already. RAVELUNE_PHASE_TIMES names a file
# that each phase's name and seconds are added to.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# Runs |2...| as the phase named |1|, noting its time.
phase() {
  local name=$1 started=$SECONDS code=0
  shift
  echo "== $name"
  "$@" || code=$?
  echo "== $name: $((SECONDS - started)) s"
  if [ -n "${RAVELUNE_PHASE_TIMES:-}" ]; then
    printf '%s\t%s\n' "$name" "$((SECONDS - started))" \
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

phase "Packages and the build" build_tests
# The unit tests read captions back from a real X server.
ensure_display

status=0
phase "Tests of the build" \
  ctest --test-dir "$repo_dir/build" --output-on-failure || status=1
if [ "${RAVELUNE_ENGINE_TESTS_ONLY:-}" = 1 ]; then
  echo "== The sanitizer and MinGW builds are left out" \
       "(RAVELUNE_ENGINE_TESTS_ONLY=1)"
  exit $status
fi
phase "Unit tests and fuzzer under ASan and UBSan" sanitizer_tests ||
  status=1
phase "The MinGW build under Wine" windows_tests || status=1
exit $status
