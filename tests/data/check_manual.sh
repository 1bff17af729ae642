#!/bin/sh
# The built manual is a PDF with pages whose text holds every chapter title of its sources, and with every
# picture its chapters show, each within the page's width less 15 mm margins.
#   check_manual.sh help.pdf chapter.md...
set -eu
pdf=$1; shift
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[ "${pages:-0}" -ge "$#" ] || { echo "help.pdf has ${pages:-no} pages, fewer than its $# chapters"; exit 1; }
text=$(pdftotext -layout "$pdf" - | tr -s ' \n' '  ')
status=0
for chapter in "$@"; do
  title=$(sed -n 's/^# //p' "$chapter" | head -n 1)
  [ -n "$title" ] || { echo "$chapter has no chapter title"; status=1; continue; }
  case "$text" in
    *"$title"*) ;;
    *) echo "help.pdf lacks the chapter title: $title"; status=1 ;;
  esac
done

wanted=$(cat "$@" | grep -o '!\[[^]]*\]([^)]*)' | wc -l)
page_width=$(pdfinfo "$pdf" | sed -n 's/^Page size: *\([0-9.]*\) x.*/\1/p')
# pdfimages -list: page num type width height ... x-ppi y-ppi ...; the width shown in points is width / x-ppi * 72.
pdfimages -list "$pdf" | awk -v wanted="$wanted" -v page="$page_width" '
  NR > 2 && $3 == "image" {
    count++
    shown = $4 / $13 * 72
    if (shown > page - 2 * 42.5) { printf "a picture on page %d is %.0f pt wide, wider than the text\n", $1, shown; bad = 1 }
  }
  END {
    if (count < wanted) { printf "help.pdf holds %d pictures; its chapters show %d\n", count, wanted; bad = 1 }
    exit bad
  }' || status=1
exit $status
