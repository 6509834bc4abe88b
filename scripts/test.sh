#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit tests (also
# under ASan/UBSan), the error-page fuzzer, the Windows checks, the
# end-to-end tests of the real executable under Xvfb, and the MinGW build
# under Wine.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build "$repo_dir/build"
# The unit tests read captions back from a real X server.
ensure_display

status=0
echo "== Tests of the build"
ctest --test-dir "$repo_dir/build" --output-on-failure || status=1

echo "== Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer," \
     "and the error-page fuzzer"
CC=clang CXX=clang++ build "$repo_dir/build-sanitize" \
  -DRAVELUNE_BUILD_RUNTIME=OFF -DRAVELUNE_SANITIZE=ON
ctest --test-dir "$repo_dir/build-sanitize" --output-on-failure -L 'unit|fuzz' \
  || status=1

echo "== The MinGW build of the program under Wine"
build "$repo_dir/build-windows" \
  -DCMAKE_TOOLCHAIN_FILE="$repo_dir/cmake/mingw-w64.cmake"
ctest --test-dir "$repo_dir/build-windows" --output-on-failure || status=1

exit $status
