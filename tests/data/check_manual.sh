#!/bin/sh
# The built manual is a PDF with pages whose text holds every chapter title of its sources.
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
exit $status
