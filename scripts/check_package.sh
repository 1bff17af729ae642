#!/usr/bin/env bash
# Builds the Debian package from the install rules of a build folder and checks it: the program, the
# command line, the manual, the desktop entry, the metainfo and the icons are where a desktop looks for
# them, the spelling dictionary is there, and the package depends on the libraries the executables use.
#   scripts/check_package.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target scribwell scribwell-cli scribwell_manual scribwell_icons scribwell_dictionary
rm -f "$build"/scribwell_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/scribwell_*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
status=0
for path in ./usr/bin/scribwell ./usr/bin/scribwell-cli ./usr/share/scribwell/help.pdf \
    ./usr/share/scribwell/styles.css ./usr/share/scribwell/samples/sourdough-article.html \
    ./usr/share/scribwell/dictionaries/en-US.bdic \
    ./usr/share/applications/org.scribwell.Scribwell.desktop \
    ./usr/share/metainfo/org.scribwell.Scribwell.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/org.scribwell.Scribwell.svg \
    ./usr/share/icons/hicolor/48x48/apps/org.scribwell.Scribwell.png; do
  grep -qxF "$path" <<<"$contents" || { echo "$deb lacks $path"; status=1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6webenginewidgets6 libqt6widgets6 libsqlite3-0 libcurl4 libgumbo1 qt6-qpa-plugins mythes-en-us; do
  grep -q "$library" <<<"$depends" || { echo "$deb does not depend on $library: $depends"; status=1; }
done
[ $status -eq 0 ] && echo "$deb: contents and dependencies as expected"
exit $status
