#!/usr/bin/env bash
# The bench on each engine the shell supports, one after the other, each
# printing its tables under a heading that names the engine:
#   here       the engine installed on this machine, with the working tree
#   backports  Debian 13 with trixie-backports' engine  } in Debian 13 roots
#   release    Debian 13 with its own engine            } made as CI makes
#                                                          them
# Usage: bash bench/run_engines.sh [--engines here,backports,release]
#            [--cores 2,4,all] [--roots DIR] [bench arguments ...]
# --cores runs each engine's bench once per count, with the bench and every
# browser held to that many cores (the first ones, as taskset holds them),
# under a heading that names the count; "all" holds nothing (the default).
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
cores=all
roots=/var/tmp/ravelune-bench-roots
bench_args=()
while [ $# -gt 0 ]; do
  case $1 in
    --engines=*) engines=${1#--engines=} ;;
    --engines) engines=${2:?--engines needs a list}; shift ;;
    --cores=*) cores=${1#--cores=} ;;
    --cores) cores=${2:?--cores needs a list}; shift ;;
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

# Sets |held_range| (the CPUs, empty for all) and |held_words| for the
# core count |1|.
hold_to() {
  local count=$1 available
  available=$(nproc --all)
  if [ "$count" = all ]; then
    held_range=
    held_words="all $available cores"
  elif [[ $count =~ ^[1-9][0-9]*$ ]] && [ "$count" -lt "$available" ]; then
    held_range=0-$((count - 1))
    held_words="$count of $available cores"
  elif [[ $count =~ ^[1-9][0-9]*$ ]]; then
    held_range=
    held_words="all $available cores (asked for $count)"
  else
    echo "--cores takes counts and all, comma-separated, not $count" >&2
    exit 2
  fi
}

# Runs |@| held to |held_range|; what it starts inherits the hold. Called
# in a subshell, which it holds.
held() {
  if [ -n "$held_range" ]; then
    taskset -cp "$held_range" "$BASHPID" >/dev/null
  fi
  "$@"
}

# The bench on the engine |1|, held to the current count.
bench_engine() {
  local engine=$1
  case $engine in
    here)
      heading "this machine: $(. /etc/os-release && echo "$PRETTY_NAME")," \
        "$held_words"
      if [ -x "$repo_dir/build/ravelune" ]; then
        "$repo_dir/build/ravelune" --version
      fi
      (held bash "$bench_dir/run_bench.sh" "${bench_args[@]}")
      ;;
    backports | release)
      if [ "$(id -u)" != 0 ]; then
        echo "The $engine engine is benched in a Debian 13 root, which" \
             "needs root: run this as root, or with --engines here." >&2
        return 1
      fi
      heading "Debian 13, the $engine engine (a root in $roots/$engine)," \
        "$held_words"
      prepare_root "$engine"
      # The engine choice goes into the root, where the scripts keep to
      # it; the shell is built from the HEAD just put there.
      (RAVELUNE_ENGINE=$engine held in_root "$roots/$engine/root" bash -c \
        'set -e
         cd /root/ravelune
         source scripts/lib.sh
         ensure_packages "${RUN_PACKAGES[@]}"
         build build >/dev/null
         ./build/ravelune --version
         bash bench/run_bench.sh "$@"' bench "${bench_args[@]}")
      ;;
    *)
      echo "unknown engine $engine: --engines takes here, backports and" \
           "release" >&2
      exit 2
      ;;
  esac
}

status=0
IFS=, read -r -a wanted <<<"$engines"
IFS=, read -r -a core_counts <<<"$cores"
for count in "${core_counts[@]}"; do
  hold_to "$count"
  for engine in "${wanted[@]}"; do
    bench_engine "$engine" || status=1
  done
done
exit $status
