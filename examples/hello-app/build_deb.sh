#!/usr/bin/env bash
# Builds the example app's Debian package, hello-app_1.0_all.deb, into the
# folder OUT (the working directory if none is given): the app's folder at
# /usr/share/hello-app, its desktop entry and its icon, depending on
# ravelune, which shows it. Needs only dpkg-deb, which every Debian has.
# Usage: build_deb.sh [OUT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath "${1:-.}")
name=hello-app
version=1.0

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
chmod 755 "$stage"
install -d "$stage/DEBIAN" "$stage/usr/share/$name" \
  "$stage/usr/share/applications" \
  "$stage/usr/share/icons/hicolor/scalable/apps"
cp -r "$here/app/." "$stage/usr/share/$name/"
chmod -R u=rwX,go=rX "$stage/usr/share/$name"
install -m 644 "$here/$name.desktop" "$stage/usr/share/applications/"
install -m 644 "$here/$name.svg" \
  "$stage/usr/share/icons/hicolor/scalable/apps/"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: $name
Version: $version
Architecture: all
Maintainer: Hello app authors <hello-app@localhost>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: ravelune
Section: misc
Priority: optional
Description: example app shown in its own window by Ravelune
 A small local HTML app with its own menu entry, icon and window class.
CONTROL
dpkg-deb --root-owner-group --build "$stage" "$out/${name}_${version}_all.deb"
