# Shared by the scripts: installing Debian packages and building.
# shellcheck shell=bash

repo_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Package lists hold one name per entry. Names that carry a version differ
# between releases: an entry "a|b" takes the first of them that this
# release has, in that order.

# What building and running the shell needs.
RUN_PACKAGES=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-webengine-dev libxkbcommon-dev libgl-dev libvulkan-dev
  qml6-module-qtwebengine qml6-module-qtwebengine-controlsdelegates
  libx11-dev libxcb1-dev xvfb xauth x11-utils imagemagick fonts-dejavu-core
  python3 python3-xlib
)

# What the tests need besides.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev clang "libclang-rt-dev|libclang-rt-14-dev"
  python3-pytest python3-websocket openbox xdotool xclip
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 desktop-file-utils
  dbus-x11 dpkg-dev file wine64
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi poppler-utils
  weston xwayland
  # What parses the page programs.
  nodejs
  # What the wheel and font tests hold the shell against, with the fonts
  # that Chromium's default families resolve to on a Debian desktop.
  chromium fonts-liberation
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "Installing packages needs root: run as root or install sudo." >&2
    return 1
  fi
}

# Is any of the names in the entry |1| ("a|b") installed?
entry_installed() {
  local name
  local -a names
  IFS='|' read -r -a names <<<"$1"
  for name in "${names[@]}"; do
    [ "$(dpkg-query -W -f='${Status}' "$name" 2>/dev/null)" = \
      "install ok installed" ] && return 0
  done
  return 1
}

# The first name in the entry |1| that the package lists offer.
entry_candidate() {
  local name
  local -a names
  local offered='Candidate: [^(]'
  IFS='|' read -r -a names <<<"$1"
  for name in "${names[@]}"; do
    # Not grep -q in a pipe: under pipefail its early exit fails the pipe.
    if [[ "$(apt-cache policy "$name" 2>/dev/null)" =~ $offered ]]; then
      echo "$name"
      return 0
    fi
  done
  echo "No package of \"$1\" is available on this release." >&2
  return 1
}

# The binary packages built from the engine's source that the shell uses.
ENGINE_PACKAGES=(
  qt6-webengine-dev libqt6webenginecore6 libqt6webenginecore6-bin
  libqt6webenginewidgets6 libqt6webengine6-data qml6-module-qtwebengine
  qml6-module-qtwebengine-controlsdelegates
)

# Which engine this machine is to run: "backports" (Debian 13's
# trixie-backports, the newest Qt WebEngine Debian ships) or "release" (the
# release's own). RAVELUNE_ENGINE=release chooses the release's own on
# Debian 13; Debian 12 has no newer engine to offer.
engine_choice() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  if [ "$codename" = trixie ] && [ "${RAVELUNE_ENGINE:-backports}" != release ]
  then
    echo backports
  else
    echo release
  fi
}

# Writes |2| to the apt configuration file |1| unless it holds it already;
# fails when it had to write.
apt_config() {
  [ "$(cat "$1" 2>/dev/null)" = "$2" ] && return 0
  echo "$2" | as_root tee "$1" >/dev/null
  return 1
}

# On Debian 13, makes apt take the engine (and nothing else) from the suite
# that |engine_choice| names, adding Debian's backports source if missing.
# Fails when apt's configuration changed.
choose_engine_source() {
  local codename mirror pin=/etc/apt/preferences.d/ravelune-engine
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ "$codename" = trixie ] || return 0
  if [ "$(engine_choice)" = release ]; then
    # Above 1000, so that an engine taken from backports before goes back.
    apt_config "$pin" "$(printf 'Package: src:qt6-webengine\nPin: release n=trixie\nPin-Priority: 1001')"
    return
  fi
  local changed=0
  if ! grep -rqs --include='*.list' --include='*.sources' -E \
       '^[^#]*trixie-backports' /etc/apt/sources.list /etc/apt/sources.list.d
  then
    mirror=$(apt-get indextargets --format '$(SITE) $(RELEASE) $(TARGET_OF)' |
             awk '$2 == "trixie" && $3 == "deb" { print $1; exit }')
    mirror=${mirror:-http://deb.debian.org/debian}
    echo "Adding Debian's trixie-backports source ($mirror) for the newest" \
         "Qt WebEngine; RAVELUNE_ENGINE=release keeps Debian 13's own."
    apt_config /etc/apt/sources.list.d/ravelune-backports.list \
      "deb $mirror trixie-backports main" || changed=1
  fi
  apt_config "$pin" "$(printf 'Package: src:qt6-webengine\nPin: release n=trixie-backports\nPin-Priority: 990')" || changed=1
  return $changed
}

# Engine packages installed at another version than the chosen one.
stale_engine_packages() {
  local name installed candidate
  for name in "${ENGINE_PACKAGES[@]}"; do
    installed=$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null |
                sed -n 's/^install ok installed //p')
    [ -n "$installed" ] || continue
    candidate=$(apt-cache policy "$name" 2>/dev/null |
                sed -n 's/^ *Candidate: //p')
    if [ -n "$candidate" ] && [ "$candidate" != "(none)" ] &&
       [ "$candidate" != "$installed" ]; then
      echo "$name"
    fi
  done
}

# Installs whichever of the entries are missing, and the chosen engine.
ensure_packages() {
  local missing=() stale=() entry updated=0
  if ! choose_engine_source; then
    as_root apt-get update -q
    updated=1
  fi
  for entry in "$@"; do
    entry_installed "$entry" || missing+=("$entry")
  done
  mapfile -t stale < <(stale_engine_packages)
  [ ${#missing[@]} -eq 0 ] && [ ${#stale[@]} -eq 0 ] && return 0
  [ $updated -eq 1 ] || as_root apt-get update -q
  mapfile -t stale < <(stale_engine_packages)
  local names=("${stale[@]}") name
  for entry in "${missing[@]}"; do
    name=$(entry_candidate "$entry") || return 1
    names+=("$name")
  done
  echo "Installing: ${names[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends --allow-downgrades \
    "${names[@]}"
}

# Runs a command in the Debian root file system |1| (one made by
# .ci/debian_root.sh) in mount and process namespaces of its own, so that
# whatever it mounts or leaves running ends with it. Needs root.
in_root() {
  local root=$1
  shift
  unshare --mount --pid --fork --kill-child --propagation private \
    bash "$repo_dir/.ci/enter_root.sh" "$root" "$@"
}

# Configures and builds into |1| with any further CMake arguments.
build() {
  local build_dir=$1
  shift
  cmake -S "$repo_dir" -B "$build_dir" "$@"
  cmake --build "$build_dir" -j "$(nproc)"
}

# Starts a private X server unless one is given; sets DISPLAY.
ensure_display() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1 && return 0
  local fd_file
  fd_file=$(mktemp)
  # -noreset: the tests connect and leave many times; a server that resets
  # when its last client leaves refuses the next one meanwhile.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$fd_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  local tries=0
  until [ -s "$fd_file" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ]; then
      echo "Xvfb did not start" >&2
      return 1
    fi
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  trap 'kill "$XVFB_PID" 2>/dev/null' EXIT
}

# Prints the id of the window captioned |1| once there is one (30 s at most).
wait_for_window() {
  local window
  for _ in $(seq 1 300); do
    window=$(xwininfo -root -children 2>/dev/null |
             grep -F "\"$1\"" | awk '{print $1}' | head -n1 || true)
    if [ -n "$window" ]; then
      echo "$window"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Asks the window |1| to close as a window manager's close button does.
close_window() {
  /usr/bin/python3 "$repo_dir/tests/support/x_server.py" close "$1" \
    2>/dev/null
}

# Waits for the background job |1| to end (30 s at most) and returns its
# exit code; one still running then is killed and 124 returned, so that a
# window that never goes fails the caller instead of blocking it.
wait_for_exit() {
  local tries=0
  # Bash reaps its finished jobs itself, so kill -0 fails once it ended.
  while kill -0 "$1" 2>/dev/null; do
    tries=$((tries + 1))
    if [ $tries -gt 300 ]; then
      kill "$1" 2>/dev/null || true
      wait "$1" 2>/dev/null || true
      return 124
    fi
    sleep 0.1
  done
  wait "$1"
}
