#!/usr/bin/env bash
# Builds the Debian package from the install rules of a build folder and checks it: the program, the
# command line, the manual, the desktop entry, the metainfo and the icons are where a desktop looks for
# them, the spelling dictionary is there, the package depends on the libraries the executables use, and
# lintian finds no error or warning.
#   scripts/check_package.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target scribwell scribwell-cli scribwell_manual scribwell_icons scribwell_docs scribwell_dictionary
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
    ./usr/share/icons/hicolor/48x48/apps/org.scribwell.Scribwell.png \
    ./usr/share/man/man1/scribwell.1.gz ./usr/share/man/man1/scribwell-cli.1.gz \
    ./usr/share/doc/scribwell/changelog.gz ./usr/share/doc/scribwell/copyright; do
  grep -qxF "$path" <<<"$contents" || { echo "$deb lacks $path"; status=1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6webenginewidgets6 libqt6widgets6 libqscintilla2-qt6-15 libsqlite3-0 libcurl4 libgumbo1 qt6-qpa-plugins mythes-en-us \
    qt6-webengine-dev-tools; do
  grep -q "$library" <<<"$depends" || { echo "$deb does not depend on $library: $depends"; status=1; }
done
# Debian's own checks of a binary package; an error or a warning fails.
if ! lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>/dev/null; then
  echo "$deb: lintian reports the errors or warnings above"
  status=1
fi
[ $status -eq 0 ] && echo "$deb: contents, dependencies and lintian as expected"
exit $status
