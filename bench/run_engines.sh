#!/usr/bin/env bash
# The bench on each engine the shell supports, one after the other, each
# printing its tables under a heading that names the engine:
#   here       the engine installed on this machine, with the working tree
#   backports  Debian 13 with trixie-backports' engine  } in Debian 13 roots
#   release    Debian 13 with its own engine            } made as CI makes
#                                                          them
# Usage: bash bench/run_engines.sh [--engines here,backports,release]
#            [--roots DIR] [bench arguments ...]
# The arguments not named here go to run_bench.py in each. The roots are
# made once, under DIR (default /var/tmp/ravelune-bench-roots), and kept
# for later runs; each run puts the repository's committed HEAD in them,
# so changes not yet committed are benched only "here". Making a root
# needs root (debootstrap, mount namespaces) and the network. The runs
# take turns, so no engine's figures are disturbed by another's.
set -euo pipefail
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../scripts/lib.sh
source "$bench_dir/../scripts/lib.sh"

engines=here,backports,release
roots=/var/tmp/ravelune-bench-roots
bench_args=()
while [ $# -gt 0 ]; do
  case $1 in
    --engines=*) engines=${1#--engines=} ;;
    --engines) engines=${2:?--engines needs a list}; shift ;;
    --roots=*) roots=${1#--roots=} ;;
    --roots) roots=${2:?--roots needs a folder}; shift ;;
    *) bench_args+=("$1") ;;
  esac
  shift
done

heading() {
  printf '\n==== %s ====\n\n' "$*"
}

# The Debian 13 root for the engine |1|, made when missing, holding the
# repository's HEAD and the apps' libraries when they are installed here.
prepare_root() {
  local engine=$1 work=$roots/$1
  local clone=$work/root/root/ravelune
  if [ ! -d "$clone" ]; then
    rm -rf --one-file-system "$work"
    mkdir -p "$work"
    RAVELUNE_ENGINE=$engine bash "$repo_dir/.ci/debian_root.sh" prepare \
      trixie "$work"
  fi
  git -C "$clone" fetch --quiet "$repo_dir" HEAD
  git -C "$clone" reset --quiet --hard FETCH_HEAD
  local lock=$bench_dir/apps/package-lock.json
  if cmp -s "$lock" "$bench_dir/apps/node_modules/.ravelune-lock" &&
     ! cmp -s "$lock" "$clone/bench/apps/node_modules/.ravelune-lock"; then
    rm -rf "$clone/bench/apps/node_modules"
    cp -a "$bench_dir/apps/node_modules" "$clone/bench/apps/"
  fi
}

status=0
IFS=, read -r -a wanted <<<"$engines"
for engine in "${wanted[@]}"; do
  case $engine in
    here)
      heading "this machine: $(. /etc/os-release && echo "$PRETTY_NAME")"
      if [ -x "$repo_dir/build/ravelune" ]; then
        "$repo_dir/build/ravelune" --version
      fi
      bash "$bench_dir/run_bench.sh" "${bench_args[@]}" || status=1
      ;;
    backports | release)
      if [ "$(id -u)" != 0 ]; then
        echo "The $engine engine is benched in a Debian 13 root, which" \
             "needs root: run this as root, or with --engines here." >&2
        status=1
        continue
      fi
      heading "Debian 13, the $engine engine (a root in $roots/$engine)"
      prepare_root "$engine"
      # The engine choice goes into the root, where the scripts keep to
      # it; the shell is built from the HEAD just put there.
      RAVELUNE_ENGINE=$engine in_root "$roots/$engine/root" bash -c \
        'set -e
         cd /root/ravelune
         source scripts/lib.sh
         ensure_packages "${RUN_PACKAGES[@]}"
         build build >/dev/null
         ./build/ravelune --version
         bash bench/run_bench.sh "$@"' bench "${bench_args[@]}" ||
        status=1
      ;;
    *)
      echo "unknown engine $engine: --engines takes here, backports and" \
           "release" >&2
      exit 2
      ;;
  esac
done
exit $status
