#!/usr/bin/env bash
# Runs a command in the root file system |1| with what a browser needs
# mounted (/proc, /sys, /dev, /dev/pts, /dev/shm). Meant to be the first
# process of fresh mount and process namespaces (see debian_root.sh), so
# that the mounts and anything the command leaves running go with it; the
# mounts are also undone here on the way out.
set -euo pipefail
root=$1
shift

mounted=()
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[i]}" || true
  done
}
trap unmount_all EXIT

mount_at() {
  local target=${*: -1}
  mount "$@"
  mounted+=("$target")
}
mount_at -t proc proc "$root/proc"
mount_at -t sysfs sysfs "$root/sys"
mount_at --bind /dev "$root/dev"
mount_at --bind /dev/pts "$root/dev/pts"
mount_at -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"

# A clean environment, as on a machine of that release: no locale, no
# display, no session bus; only the engine choice, which tests to leave out
# and where phase times go (a file in the root) go in.
chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  HOME=/root TERM=dumb CI=true ${RAVELUNE_ENGINE:+RAVELUNE_ENGINE="$RAVELUNE_ENGINE"} \
  ${RAVELUNE_ENGINE_TESTS_ONLY:+RAVELUNE_ENGINE_TESTS_ONLY="$RAVELUNE_ENGINE_TESTS_ONLY"} \
  ${RAVELUNE_PHASE_TIMES:+RAVELUNE_PHASE_TIMES=/root/phase-times} \
  "$@"
