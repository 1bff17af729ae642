#!/usr/bin/env bash
# Measures the desktop program on a virtual display (Xvfb):
#  - start-up: from process start to the main window shown on the screen, for a first start (empty
#    application folder) and a later start, several runs each;
#  - memory: the proportional set size of the program and its browser-engine helper processes with one
#    article open (taken by the window walk-through, which runs the same start-up and Load).
# Usage: scripts/measure.sh [RUNS]   (default 3). Needs xvfb-run and xwininfo.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
cmake --build build --target scribwell scribwell_window_tour >/dev/null
export QTWEBENGINE_DISABLE_SANDBOX=1

# One start: prints the milliseconds until the main window (title "Scribwell", class "scribwell") is
# viewable, then ends the program.
cat > build/measure_start.sh <<'INNER'
#!/usr/bin/env bash
start=$(date +%s%N)
build/src/ui/scribwell >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 3000); do
  id=$(xwininfo -root -tree 2>/dev/null | awk '/"Scribwell": \("scribwell"/ {print $1; exit}')
  if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable"; then
    echo $(( ($(date +%s%N) - start) / 1000000 ))
    kill "$pid"; wait "$pid" 2>/dev/null
    exit 0
  fi
  sleep 0.01
done
kill "$pid"; echo "timeout"; exit 1
INNER
chmod +x build/measure_start.sh

data=$(mktemp -d)
first=() later=()
for _ in $(seq 1 "$runs"); do
  rm -rf "$data"/*
  first+=("$(XDG_DATA_HOME="$data" xvfb-run -a -s "-screen 0 1280x800x24" build/measure_start.sh)")
  later+=("$(XDG_DATA_HOME="$data" xvfb-run -a -s "-screen 0 1280x800x24" build/measure_start.sh)")
done
echo "start-up, first start (ms): ${first[*]}"
echo "start-up, later start (ms): ${later[*]}"

rm -rf "$data"/*
XDG_DATA_HOME="$data" xvfb-run -a -s "-screen 0 1280x800x24" \
  build/tests/ui/scribwell_window_tour build/measure_screens 2>/dev/null | sed 's/^/walk-through: /'
rm -rf "$data" build/measure_screens
