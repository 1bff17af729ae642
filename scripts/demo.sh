#!/usr/bin/env bash
# What scribwell-cli can do, shown on a machine without a display.
set -euo pipefail
cd "$(dirname "$0")/.."
build/src/cli/scribwell-cli --help
