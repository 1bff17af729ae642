#!/usr/bin/env bash
# Installs every Debian package Scribwell needs to build, run and test.
# Quick when everything is already there: apt is only called for what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache
  clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
  qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev
  qt6-svg-dev libqt6svg6 qt6-image-formats-plugins libqscintilla2-qt6-dev
  libgl1-mesa-dev libglx-mesa0 libxkbcommon-dev
  libgumbo-dev libcurl4-openssl-dev libsqlite3-dev sqlite3
  libhunspell-dev hunspell-en-us libmythes-dev mythes-en-us qt6-pdf-dev
  libcli11-dev libcpp-httplib-dev libssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth x11-apps imagemagick fonts-dejavu-core adwaita-icon-theme
  poppler-utils appstream desktop-file-utils file lintian
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
