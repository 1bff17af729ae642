#!/usr/bin/env bash
# Installs what is missing, builds, and starts the Scribwell desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo
  echo "There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the desktop program"
  echo "cannot open its window. Start it from a graphical session, or under Xvfb:"
  echo "    xvfb-run -a scripts/run.sh"
  echo
  echo "Meanwhile, scribwell-cli runs the same engines from the command line:"
  echo
  scripts/demo.sh
  exit 0
fi

# As root the program switches the browser engine's sandbox off itself, and says so.
exec build/src/ui/scribwell "$@"
