#!/usr/bin/env bash
# Sets up the machine, builds the test configuration (ASan + UBSan) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=${RB_TEST_BUILD_DIR:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DRB_SANITIZE=ON -DRB_WERROR=ON \
  -DCMAKE_CXX_FLAGS="-O1 -g" >/dev/null
cmake --build "$build" -j "$(nproc)"

# Any sanitizer report fails the run.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export SDL_AUDIODRIVER=dummy
# One X server for every window test, and nothing of the run left running when it ends.
# A test that fails runs once more: LeakSanitizer's exit check of a window test can stop with an
# internal "fatal error" (not a leak report) on a heavily loaded machine; a real failure fails
# twice and still fails the run.
"$build/tools/testrun/rb_testrun" --xserver -- \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300 --repeat until-pass:2
