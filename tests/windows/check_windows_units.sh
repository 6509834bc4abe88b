#!/bin/sh
# Compiles the program's units (source-tree paths, given after the
# compiler and nm) for 64-bit Windows with MinGW-w64 against the same
# engine headers, and checks that the Windows entry point and the caption
# call are really there. Nothing is linked or run.
set -eu
source_dir=$1
compiler=$2
nm=$3
shift 3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for unit in "$@"; do
  object="$out/$(echo "$unit" | tr / _).o"
  "$compiler" -std=c++17 -municode -Wall -Wextra -Werror \
    -Wno-unused-parameter -I"$source_dir" -I"$source_dir/cef" \
    -c "$source_dir/$unit" -o "$object"
  echo "compiled $unit"
done

expect_symbol() {
  if ! "$nm" "$out/$1" | grep -q "$2"; then
    echo "FAIL: $1 lacks $2" >&2
    exit 1
  fi
}
expect_symbol app_main_win.cc.o ' T wWinMain'
expect_symbol handler_shell_handler_win.cc.o ' U __imp_SetWindowTextW'
echo "Windows units compile"
