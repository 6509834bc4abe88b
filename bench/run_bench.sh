#!/usr/bin/env bash
# Installs what the benchmark needs when missing, then runs it; arguments go
# to run_bench.py (see its --help).
set -euo pipefail
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../scripts/lib.sh
source "$bench_dir/../scripts/lib.sh"

ensure_packages xvfb chromium python3 python3-xlib

# Build the shell only when no executable was named and none is built.
binary=${RAVELUNE_BINARY:-$repo_dir/build/ravelune}
if [ -z "${RAVELUNE_BINARY:-}" ] && [ ! -x "$binary" ]; then
  ensure_packages "${RUN_PACKAGES[@]}"
  build "$repo_dir/build"
fi

# Debian's interpreter: it has python3-xlib whatever python3 PATH finds.
exec /usr/bin/python3 "$bench_dir/run_bench.py" --binary "$binary" "$@"
