#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a bounded time (FUZZ_SECONDS,
# 45 s by default). Exits non-zero when a target finds a crash, a leak, a hang or a broken fixed point;
# the input that did it is left in build-fuzz/ (crash-*, timeout-*, oom-*).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-45}
if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCRIBWELL_FUZZ=ON >/dev/null
fi
targets=(fuzz_html)
cmake --build build-fuzz --target "${targets[@]}"
status=0
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  echo "== $target for ${seconds} s"
  # New inputs go to the first folder; the seeds (our own fixtures) are only read.
  build-fuzz/fuzz/$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/ "$corpus" fuzz/seeds tests/editor/html/cli 2>&1 |
    tail -n 15 || status=1
done
exit $status
