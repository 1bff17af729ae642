#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a bounded time (FUZZ_SECONDS,
# 45 s by default), or, when FUZZ_RUNS is set, for that many inputs from the fixed seed FUZZ_SEED (1 by
# default): a reproducible run, which is what CI uses, so a red CI always means the same input fails.
# Exits non-zero when a target finds a crash, a leak, a hang or a broken fixed point; the input that did
# it is left in build-fuzz/ (crash-*, timeout-*, oom-*).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-45}
if [ -n "${FUZZ_RUNS:-}" ]; then
  bound=(-seed="${FUZZ_SEED:-1}" -runs="$FUZZ_RUNS")
  what="$FUZZ_RUNS inputs from seed ${FUZZ_SEED:-1}"
else
  bound=(-max_total_time="$seconds")
  what="${seconds} s"
fi
# Pages whose markup runs the parser up to its budget take a few hundred milliseconds each under the
# sanitizers, and so does nearly every input the fuzzer makes from them: they seed the runs bounded by
# time, not the fixed-count run of CI, which they would stretch past an hour.
seeds=(fuzz/seeds tests/html/cli)
if [ -z "${FUZZ_RUNS:-}" ]; then seeds+=(fuzz/costly-seeds); fi
if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCRIBWELL_FUZZ=ON -DSCRIBWELL_WERROR=ON >/dev/null
fi
targets=(fuzz_html)
cmake --build build-fuzz --target "${targets[@]}"
status=0
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  # A reproducible run starts from the seeds alone.
  if [ -n "${FUZZ_RUNS:-}" ]; then rm -rf "$corpus"; fi
  mkdir -p "$corpus"
  echo "== $target: $what"
  # New inputs go to the first folder; the seeds (our own fixtures) are only read.
  build-fuzz/fuzz/$target "${bound[@]}" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/ "$corpus" "${seeds[@]}" 2>&1 |
    tail -n 15 || status=1
done
exit $status
