#!/usr/bin/env bash
# Set-up, check the include directions, build with AddressSanitizer and UndefinedBehaviorSanitizer
# and run every test, then build the release too (some warnings show only after inlining).
# Warnings are errors here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check-layers.sh

export QT_QPA_PLATFORM=offscreen
build=build/asan
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBRINDLECOVE_SANITIZE=ON -DBRINDLECOVE_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
(
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
)
scripts/check-test-names.sh "$build"

optimised=build/release-werror
cmake -S . -B "$optimised" -DCMAKE_BUILD_TYPE=Release -DBRINDLECOVE_WERROR=ON >/dev/null
cmake --build "$optimised" -j"$(nproc)"
