#!/usr/bin/env bash
# CI on fresh machines of a Debian release, each made as a minimal root file
# system with debootstrap from the mirror this machine's apt uses, inside
# the folder WORK (which the caller removes).
#   debian_root.sh prepare RELEASE WORK [SEED]  a fresh root with a fresh
#                                         clone and the packages the tests
#                                         need (those already fetched into
#                                         the prepared work folder SEED are
#                                         not fetched again)
#   debian_root.sh test RELEASE WORK      there, the README's test command;
#                                         then the Debian package built
#                                         there, checked on another fresh root
#   debian_root.sh package RELEASE WORK DEB  DEB checked on a fresh root
# RAVELUNE_ENGINE goes into the root: "release" for Debian 13's own engine;
# so do RAVELUNE_ENGINE_TESTS_ONLY and RAVELUNE_PHASE_TIMES (scripts/test.sh),
# whose times come back to the file named here.
# Needs root. Fails loudly when a root file system cannot be made.
set -euo pipefail
mode=$1
release=$2
work=$3
repo_dir=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/lib.sh
source "$repo_dir/scripts/lib.sh"

say() {
  echo "== Debian $release${RAVELUNE_ENGINE:+ ($RAVELUNE_ENGINE engine)}:" \
       "$* ($(date -u +%T))"
}
fail() {
  echo "CI failed on Debian $release: $*" >&2
  exit 1
}

# Makes a fresh minimal root file system at |1| (two tries: the network).
make_root() {
  local root=$1 attempt codename mirror
  ensure_packages debootstrap util-linux
  # The mirror apt here fetches this machine's own release from.
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  mirror=$(apt-get indextargets --format '$(SITE) $(RELEASE) $(TARGET_OF)' |
           awk -v suite="$codename" '$2 == suite && $3 == "deb" { print $1; exit }')
  [ -n "$mirror" ] || fail "apt's sources name no Debian mirror for $codename"
  say "making a minimal root from $mirror"
  for attempt in 1 2; do
    rm -rf --one-file-system "$root"
    if debootstrap --variant=minbase "$release" "$root" "$mirror" \
        >"$root.log" 2>&1; then
      # What a booted machine has and a bare root lacks.
      printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost\n' \
        >"$root/etc/hosts"
      od -An -tx1 -N16 /dev/urandom | tr -d ' \n' >"$root/etc/machine-id"
      echo >>"$root/etc/machine-id"
      # A root thrown away after the run needs no fsync per file unpacked.
      echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/ci-unsafe-io"
      return 0
    fi
    echo "debootstrap $release (try $attempt) failed:" >&2
    tail -n 20 "$root.log" >&2
  done
  fail "debootstrap could not make a root file system from $mirror"
}

# Installs the package |1| on the fresh root |2| and starts it there.
check_package() {
  local deb=$1 root=$2
  say "installing $(basename "$deb") on a fresh root"
  git clone --quiet "$repo_dir" "$root/root/ravelune"
  cp "$deb" "$root/root/"
  in_root "$root" bash /root/ravelune/.ci/check_package.sh \
    "/root/$(basename "$deb")"
}

root="$work/root"
case $mode in
  prepare)
    make_root "$root"
    # The package is checked later on the root as it is now.
    cp -a "$root" "$work/clean-root"
    if [ -n "${4:-}" ]; then
      # Packages fetched once need not be fetched again (a speed-up only).
      find "$4/root/var/cache/apt/archives" -maxdepth 1 -name '*.deb' \
        -exec cp -l -n -t "$root/var/cache/apt/archives" {} + \
        2>/dev/null || true
    fi
    git clone --quiet "$repo_dir" "$root/root/ravelune"
    say "installing what the tests need"
    in_root "$root" bash -c 'cd /root/ravelune && source scripts/lib.sh &&
      ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"'
    ;;
  test)
    [ -d "$root/root/ravelune" ] || fail "no prepared root in $work"
    say "the README's test command in a fresh clone"
    status=0
    rm -f "$root/root/phase-times"
    in_root "$root" bash -c 'cd /root/ravelune && ./scripts/test.sh' ||
      status=1
    leg="Debian $release${RAVELUNE_ENGINE:+ ($RAVELUNE_ENGINE engine)}"
    if [ -n "${RAVELUNE_PHASE_TIMES:-}" ] && [ -f "$root/root/phase-times" ]
    then
      sed "s/^/$leg: /" "$root/root/phase-times" >>"$RAVELUNE_PHASE_TIMES"
    fi
    engine=$(in_root "$root" dpkg-query -W -f='${Version}' \
             libqt6webenginecore6)
    say "tested on the engine $engine"
    if [ "${RAVELUNE_ENGINE:-}" = backports ] && [[ $engine != *bpo* ]]; then
      echo "CI failed: the backports leg ran on another engine." >&2
      status=1
      [ -z "${RAVELUNE_PHASE_TIMES:-}" ] ||
        printf '%s: the engine\t0\tFAILED: %s\n' "$leg" "$engine" \
          >>"$RAVELUNE_PHASE_TIMES"
    fi
    say "building the Debian package"
    if in_root "$root" bash -c 'cd /root/ravelune/build && cpack -G DEB'; then
      debs=("$root"/root/ravelune/build/ravelune_*_amd64.deb)
      # Packages fetched once need not be fetched again (a speed-up only).
      find "$root/var/cache/apt/archives" -maxdepth 1 -name '*.deb' \
        -exec cp -l -n -t "$work/clean-root/var/cache/apt/archives" {} + \
        2>/dev/null || true
      started=$SECONDS
      failed=""
      check_package "${debs[0]}" "$work/clean-root" || failed=FAILED
      [ -z "$failed" ] || status=1
      if [ -n "${RAVELUNE_PHASE_TIMES:-}" ]; then
        printf '%s: the package on a fresh root\t%s\t%s\n' "$leg" \
          "$((SECONDS - started))" "$failed" >>"$RAVELUNE_PHASE_TIMES"
      fi
    else
      echo "cpack failed" >&2
      status=1
      [ -z "${RAVELUNE_PHASE_TIMES:-}" ] ||
        printf '%s: the package\t0\tFAILED: cpack\n' "$leg" \
          >>"$RAVELUNE_PHASE_TIMES"
    fi
    say "done"
    exit $status
    ;;
  package)
    deb=$(realpath "$4")
    make_root "$root"
    check_package "$deb" "$root"
    say "done"
    ;;
  *) fail "unknown mode $mode" ;;
esac
