#!/bin/sh
# Installs the Debian packages the project needs; does nothing when they are there.
set -eu
PACKAGES="build-essential cmake ninja-build pkg-config git \
  clang-format-14 libgtest-dev libgmock-dev libbenchmark-dev libjpeg-dev \
  libspng-dev libwebp-dev libheif-dev liblcms2-dev imagemagick \
  qt6-base-dev qt6-translations-l10n fonts-liberation \
  xvfb xauth xdg-utils tigervnc-standalone-server"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
