#!/usr/bin/env bash
# Installs what the build, the tests and the desktop program need, and nothing when all is there.
# Usage: scripts/setup.sh [--bench] [--fuzz] [--package]
set -euo pipefail

packages=(cmake g++ make libgtest-dev libgmock-dev qt6-base-dev qt6-webengine-dev libgl-dev xvfb xauth
  openbox xdotool x11-utils imagemagick python3-jsonschema libxml2-utils
  desktop-file-utils appstream)
for arg in "$@"; do
  case "$arg" in
    --bench) packages+=(libbenchmark-dev libpugixml-dev libexpat1-dev) ;;
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --package) packages+=(dpkg-dev file binutils) ;;
    *) echo "setup.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
