#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $1, with extra CMake options after it;
# given options are applied to an existing build folder too).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
shift || true
if [ ! -f "$dir/build.ninja" ] || [ $# -gt 0 ]; then
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
fi
cmake --build "$dir"
