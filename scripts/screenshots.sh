#!/usr/bin/env bash
# Saves pictures of every window of the desktop program, as a user sees them, on a virtual display:
#   scripts/screenshots.sh [WIDTHxHEIGHT ...]      (default: 1280x800 1024x700)
# into BUILD_DIR/screenshots/<size>/ (BUILD_DIR defaults to build). Needs xvfb-run; builds the walk-through
# program first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake --build "$build" --target scribwell_window_tour >/dev/null
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1280x800 1024x700)
for size in "${sizes[@]}"; do
  out="$build/screenshots/$size"
  rm -rf "$out" && mkdir -p "$out"
  data=$(mktemp -d)
  XDG_DATA_HOME="$data" QTWEBENGINE_DISABLE_SANDBOX=1 \
    xvfb-run -a -s "-screen 0 ${size}x24" "$build"/tests/ui/scribwell_window_tour "$out" 2>/dev/null
  rm -rf "$data"
  echo "$out: $(ls "$out" | tr '\n' ' ')"
done
