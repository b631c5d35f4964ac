#!/usr/bin/env bash
# Set-up, build, and show the program's main job on the showcase definition file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBRINDLECOVE_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
if [ -x "$build/apps/brindlecove-inspect" ]; then
  "$build/apps/brindlecove-inspect" check examples/*.xml || true
else
  echo "Built so far:"
  find "$build" -maxdepth 3 -name '*.a' -o -maxdepth 3 -type f -executable -name 'brindlecove*' | sort
fi
