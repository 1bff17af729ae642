#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the full build (desktop program included,
# Qt tests offscreen), then the core tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
jobs=$(nproc)

echo "== Include directions between the rooms"
status=0
scripts/check_includes.sh || status=1

echo "== Formatting (.clang-format)"
scripts/check_format.sh || status=1

echo "== Build and test (build/)"
scripts/build.sh build -DSCRIBWELL_WERROR=ON
ctest --test-dir build --output-on-failure -j "$jobs" || status=1

echo "== Debian package (build/)"
scripts/check_package.sh build || status=1

echo "== Core tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)"
if [ ! -f build-asan/build.ninja ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSCRIBWELL_SANITIZE=ON -DSCRIBWELL_WERROR=ON >/dev/null
fi
cmake --build build-asan --target core_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -L core --output-on-failure -j "$jobs" || status=1

echo "== Release build of the core and the command line (build-release/)"
# Distributions build with optimisation, where the compiler warns about things it does not see
# otherwise; the command line links every room of the core.
if [ ! -f build-release/build.ninja ]; then
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSCRIBWELL_WERROR=ON >/dev/null
fi
cmake --build build-release --target scribwell-cli || status=1

if [ -x scripts/fuzz.sh ]; then
  echo "== Fuzzing (bounded)"
  # A fixed number of inputs from a fixed seed: the same inputs on every run.
  FUZZ_RUNS=${FUZZ_RUNS:-40000} scripts/fuzz.sh || status=1
fi
exit $status
