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
  python3-pytest python3-websocket openbox xdotool
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 desktop-file-utils
  dbus-x11 dpkg-dev file wine64
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi poppler-utils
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

# Installs whichever of the entries are missing.
ensure_packages() {
  local missing=()
  local entry
  for entry in "$@"; do
    entry_installed "$entry" || missing+=("$entry")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  as_root apt-get update -q
  local names=() name
  for entry in "${missing[@]}"; do
    name=$(entry_candidate "$entry") || return 1
    names+=("$name")
  done
  echo "Installing: ${names[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${names[@]}"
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
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" \
    >/dev/null 2>&1 &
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
  /usr/bin/python3 - "$1" <<'PY' 2>/dev/null || return 1
import sys
from Xlib import X, display, protocol
d = display.Display()
w = d.create_resource_object("window", int(sys.argv[1], 16))
message = protocol.event.ClientMessage(
    window=w, client_type=d.intern_atom("WM_PROTOCOLS"),
    data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
w.send_event(message, event_mask=0)
d.flush()
PY
}
