#!/usr/bin/env bash
# What scribwell-cli does, shown on a machine without a display: the Theme Report of the sample article.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=build/src/cli/scribwell-cli
samples=data/samples
out=build/demo
mkdir -p "$out"
[ -f data/styles.css ] && cp data/styles.css "$out/"

"$cli" report theme --article "$samples/sourdough-article.html" \
  --words "$samples/sourdough-words.txt" --phrases "$samples/sourdough-phrases.txt" -o "$out/theme-report.html"

page="$(pwd)/$out/theme-report.html"
echo "Theme Report of the sample article ($samples/sourdough-article.html):"
tr -d '\r' < "$page" | sed -n 's/<[^>]*>//g; /Article Words\|Total Theme\|Different Theme\|Percentage\|Themed\|every\|Score (/p' | sed 's/^ *(/  (/'
echo
echo "The page was written to $page"
echo "Open it in a web browser, e.g.: xdg-open '$page'"
echo "More commands: $cli --help"
