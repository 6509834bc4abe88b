#!/usr/bin/env bash
# Installs the shell's Debian package as a user would on a fresh machine,
# has lintian judge it (no error, no warning), and checks what a user meets
# first: --help and --version without a display, `man ravelune`, and the
# command of its desktop entry under Xvfb: the window must show the sample
# app installed with it, a close must end the run with 0, and the run must
# print nothing and leave nothing behind. Then the same for the example
# app's own package, installed beside it.
# Usage: check_package.sh PACKAGE.deb (as root)
set -euo pipefail
repo_dir=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/lib.sh
source "$repo_dir/scripts/lib.sh"
package=$(realpath "$1")

export DEBIAN_FRONTEND=noninteractive
# The engine's suite (Debian 13's backports, unless RAVELUNE_ENGINE=release)
# as a user adds it before installing.
choose_engine_source || true
apt-get update -q
# Only what the package asks for: a missing dependency must show here.
apt-get install -y -q --no-install-recommends "$package"
# What this check itself uses: an X server, xwininfo, python3-xlib,
# Debian's package checker and the manual page reader.
ensure_packages xvfb x11-utils python3 python3-xlib lintian man-db

status=0
echo "lintian $(lintian --version | sed 's/^Lintian v//') on $(basename "$package"):"
# Informational tags are shown, errors and warnings fail the check.
if ! lintian --allow-root --display-info --fail-on error,warning "$package"
then
  echo "lintian found errors or warnings in the package." >&2
  status=1
fi
if ! page=$(man ravelune 2>&1) || [[ $page != *SYNOPSIS* ]]; then
  echo "man ravelune shows no manual page. It said:" >&2
  echo "$page" >&2
  status=1
fi
# Both must answer without a display.
for switch in --help --version; do
  if ! answer=$(env -u DISPLAY /usr/bin/ravelune "$switch" 2>&1) ||
     [ -z "$answer" ]; then
    echo "ravelune $switch failed without a display. It said:" >&2
    echo "$answer" >&2
    status=1
  fi
done
# The versions this package runs with.
echo "$answer"

ensure_display
scratch=$(mktemp -d)
# Runs the command of the installed desktop entry |1| as the desktop's menu
# does. Its window must show the title |2| and carry the window class |3|,
# a close must end the run with 0, and the run must print nothing.
check_entry() {
  local entry=$1 title=$2 class=$3 output="$scratch/output"
  local command window code wm_class
  local -a argv
  command=$(sed -n 's/^Exec=//p' "$entry" | head -n1)
  read -r -a argv <<<"$command"
  "${argv[@]}" >"$output" 2>&1 &
  local shell_pid=$!
  if ! window=$(wait_for_window "$title"); then
    kill "$shell_pid" 2>/dev/null || true
    echo "\`$command\` (from $entry) did not show \"$title\". It said:" >&2
    cat "$output" >&2
    status=1
    return
  fi
  wm_class=$(xprop -id "$window" WM_CLASS)
  if [[ $wm_class != *", \"$class\"" ]]; then
    echo "\`$command\` made a window of another class: $wm_class" >&2
    status=1
  fi
  close_window "$window"
  code=0
  wait_for_exit "$shell_pid" || code=$?
  if [ "$code" -eq 124 ]; then
    echo "\`$command\` was still running 30 s after a close." >&2
    status=1
  elif [ "$code" -ne 0 ]; then
    echo "\`$command\` ended with $code after a close." >&2
    status=1
  fi
  if [ -s "$output" ]; then
    echo "\`$command\` printed:" >&2
    cat "$output" >&2
    status=1
  fi
}

# The shell's own menu entry opens the sample app installed with it.
check_entry /usr/share/applications/ravelune.desktop "Ravelune sample" Ravelune
# An app's own package, made as the example shows, installs beside the
# shell's; its menu entry shows the app in windows of the app's own class.
bash "$repo_dir/examples/hello-app/build_deb.sh" "$scratch" >/dev/null
apt-get install -y -q --no-install-recommends "$scratch"/hello-app_*_all.deb
check_entry /usr/share/applications/hello-app.desktop "Hello app" HelloApp
if [ -e "/tmp/runtime-$(id -un)" ]; then
  echo "The run made /tmp/runtime-$(id -un)." >&2
  status=1
fi
rm -rf "$scratch"
[ $status -eq 0 ] && echo "The installed package passes lintian, answers" \
  "--help and --version, has its manual page, and the menu entries of the" \
  "shell and of the example app show their apps."
exit $status
