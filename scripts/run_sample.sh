#!/usr/bin/env bash
# Installs what is missing, builds, and opens the shell on the sample app.
# Without a display it runs under Xvfb, saves a screenshot once the page
# has shown its title, closes the window and says where the picture is.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

ensure_packages "${RUN_PACKAGES[@]}"
build "$repo_dir/build"

binary="$repo_dir/build/ravelune"
sample_url="file://$repo_dir/sample/index.html"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$binary" --url="$sample_url" "$@"
fi

ensure_display
"$binary" --url="$sample_url" "$@" &
shell_pid=$!

# The caption turns from "Ravelune" into the sample's title once it loaded.
if ! window=$(wait_for_window "Ravelune sample"); then
  echo "The sample's window did not show its title" >&2
  kill "$shell_pid" 2>/dev/null || true
  exit 1
fi
sleep 1
screenshot="${RAVELUNE_SCREENSHOT:-$(pwd)/ravelune-sample.png}"
import -window root "$screenshot"

# Close it as a window manager would; the run must end by itself with 0.
if close_window "$window"; then
  code=0
  wait_for_exit "$shell_pid" || code=$?
  if [ "$code" -eq 124 ]; then
    echo "The shell was still running 30 s after the close; it was ended." >&2
  else
    echo "The window was closed; the shell exited with code $code."
  fi
else
  kill "$shell_pid" 2>/dev/null || true
  wait "$shell_pid" || true
fi
echo "Screenshot of the sample app: $screenshot"
