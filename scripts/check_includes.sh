#!/usr/bin/env bash
# Checks the direction of the includes between the rooms under src/ (and their tests and benchmarks
# under tests/ and bench/): a file may include headers of its own room and of the rooms its room may
# use, never of a room above it. Lists every include that breaks the rule and exits 1; exits 0 when
# there is none.
#   scripts/check_includes.sh [PROJECT_FOLDER]
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}

# The rooms each room may use (the layers, from the bottom up).
declare -A uses=(
  [base]=""
  [html]="base"
  [analysis]="base"
  [research]="html base"
  [competitors]="research analysis html base"
  [store]="base"
  [workspace]="store base"
  [editor]="html base"
  [ui]="editor workspace store competitors research analysis html base"
  [cli]="editor workspace store competitors research analysis html base"
)
rooms=$(printf '%s|' "${!uses[@]}")
rooms=${rooms%|}

status=0
while IFS= read -r -d '' file; do
  relative=${file#"$root"/}
  room=$(cut -d/ -f2 <<<"$relative")
  [[ -v uses[$room] ]] || continue
  while IFS=: read -r line used; do
    if [[ $used != "$room" && " ${uses[$room]} " != *" $used "* ]]; then
      echo "$relative:$line: the room $room includes a header of $used/; $room may use: ${uses[$room]:-no other room}"
      status=1
    fi
  done < <(grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($rooms)/" "$file" |
           sed -E "s@^([0-9]+):.*include[[:space:]]*[\"<]([a-z]+)/.*@\1:\2@")
done < <(find "$root/src" "$root/tests" "$root/bench" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

if [ $status -eq 0 ]; then
  echo "Every include goes to the file's own room or a room below it."
fi
exit $status
