# Shared by the scripts: installing Debian packages and building.
# shellcheck shell=bash

repo_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running the shell needs.
RUN_PACKAGES=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-webengine-dev libxkbcommon-dev libgl-dev libvulkan-dev
  qml6-module-qtwebengine qml6-module-qtwebengine-controlsdelegates
  libx11-dev xvfb xauth x11-utils imagemagick fonts-dejavu-core
  python3 python3-xlib
)

# What the tests need besides.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev clang libclang-rt-14-dev
  python3-pytest python3-websocket
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 desktop-file-utils
  dbus-x11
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

# Installs whichever of the named packages are missing.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
        grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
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
