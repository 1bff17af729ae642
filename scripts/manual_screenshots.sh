#!/usr/bin/env bash
# Refreshes the manual's pictures from the program itself: takes the screenshots of the window walk-through at
# 1024x700 (scripts/screenshots.sh) and copies a chosen set, made smaller (800 pixels wide, 256 colours), into
# data/manual/images/.
#   BUILD_DIR=build scripts/manual_screenshots.sh
# Needs xvfb-run and ImageMagick (scripts/setup.sh installs both).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
size=1024x700
convert=${CONVERT:-/usr/bin/convert}
BUILD_DIR="$build" scripts/screenshots.sh "$size" >/dev/null
shots="$build/screenshots/$size"
images=data/manual/images
mkdir -p "$images"
# walk-through picture -> the manual's name for it
pictures=(
  02-home:home
  03-article-manager:article-manager
  04-editor-wysiwyg:editor
  29-keyword-bar-menu:keyword-bar
  10-keywords:keyword-spider
  11-keywords-results:spider-results
  29-theme-report:theme-report
  29-theme-checker:theme-checker
  09-researcher:researcher
  15-notes:notes
  17-article-templates:templates
  12-backup-repair:backup-repair
)
for pair in "${pictures[@]}"; do
  from=$shots/${pair%%:*}.png
  [ -f "$from" ] || { echo "the walk-through made no ${pair%%:*}.png" >&2; exit 1; }
  "$convert" "$from" -resize '800x>' -strip +dither -colors 256 -define png:compression-level=9 "$images/${pair#*:}.png"
done
du -ch "$images"/*.png | tail -n 1
