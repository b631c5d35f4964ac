#!/usr/bin/env bash
# Builds the release and packs it as a .deb (build/package/brindlecove_VERSION_ARCH.deb), with
# the dependencies dpkg-shlibdeps finds. Install it with: sudo apt-get install ./build/package/brindlecove_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --package
build=build/package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j"$(nproc)"
# Nothing of the build machine's folders may be compiled into a program.
for program in "$build/apps/brindlecove-inspect" "$build/apps/desktop/brindlecove"; do
  [ -e "$program" ] || continue
  if strings "$program" | grep -F "$PWD"; then
    echo "package.sh: $program holds a path of this machine" >&2
    exit 1
  fi
done
(cd "$build" && cpack -G DEB)
ls "$build"/brindlecove_*.deb
