#!/usr/bin/env bash
# Set-up, build, and show the program's main job on the showcase definition file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
desktop="$build/apps/desktop/brindlecove"
if [ -x "$desktop" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  # With a display, the desktop program itself: open examples/showcase.xml with File > Open.
  exec "$desktop"
fi
inspect="$build/apps/brindlecove-inspect"
if [ -x "$inspect" ]; then
  # The inspector runs the whole program without a display: what the loader reads from the
  # showcase, then a scripted session with its event list and window counts.
  echo "== brindlecove-inspect check examples/showcase.xml"
  "$inspect" check examples/showcase.xml && echo "(no errors, no warnings)"
  echo
  echo "== brindlecove-inspect dump examples/showcase.xml"
  "$inspect" dump examples/showcase.xml
  echo
  echo "== brindlecove-inspect run examples/showcase-session.txt"
  "$inspect" run examples/showcase-session.txt
else
  echo "Built so far:"
  find "$build" -maxdepth 3 -name '*.a' -o -maxdepth 3 -type f -executable -name 'brindlecove*' | sort
fi
