#!/usr/bin/env bash
# Installs what the benchmark needs when missing, then runs it; arguments go
# to run_bench.py (see its --help).
set -euo pipefail
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../scripts/lib.sh
source "$bench_dir/../scripts/lib.sh"

ensure_packages xvfb chromium python3 python3-xlib

# What the arguments name that matters before the run: the shell's
# executable and the apps (run_bench.py checks both).
named_binary=${RAVELUNE_BINARY:-}
apps=all
args=("$@")
for i in "${!args[@]}"; do
  case ${args[i]} in
    --binary=*) named_binary=${args[i]#--binary=} ;;
    --binary) named_binary=${args[i + 1]:-} ;;
    --apps=*) apps=${args[i]#--apps=} ;;
    --apps) apps=${args[i + 1]:-} ;;
  esac
done

# Build the shell only when no executable was named and none is built.
binary=${named_binary:-$repo_dir/build/ravelune}
if [ -z "$named_binary" ] && [ ! -x "$binary" ]; then
  ensure_packages "${RUN_PACKAGES[@]}"
  build "$repo_dir/build"
fi

# The apps' libraries (monaco-editor, mermaid) at the versions that
# apps/package-lock.json pins, in apps/node_modules; a copy of the lock
# file there tells that they are installed and current.
prepare_apps() {
  local apps_dir=$bench_dir/apps
  local stamp=$apps_dir/node_modules/.ravelune-lock
  cmp -s "$apps_dir/package-lock.json" "$stamp" && return 0
  command -v npm >/dev/null || ensure_packages npm || return 1
  echo "Installing the apps' libraries: npm ci in $apps_dir"
  (cd "$apps_dir" &&
   npm ci --no-audit --no-fund --ignore-scripts --loglevel=error) || return 1
  cp "$apps_dir/package-lock.json" "$stamp"
}

# Only these apps need them.
case ",$apps," in
  *,all,* | *,monaco,* | *,mermaid,*)
    prepare_apps ||
      echo "Could not install the apps' libraries (no network?); the" \
        "apps that need them cannot run." >&2
    ;;
esac

# Debian's interpreter: it has python3-xlib whatever python3 PATH finds.
exec /usr/bin/python3 "$bench_dir/run_bench.py" --binary "$binary" "$@"
