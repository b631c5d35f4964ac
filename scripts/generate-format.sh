#!/usr/bin/env bash
# Writes docs/definition-format.md and share/brindlecove/brindlecove.xsd anew from the
# description of the definition format (definitions/DefinitionFormat.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/format
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target GenerateFormatDocs -j8 >/dev/null
mkdir -p docs share/brindlecove
"$build"/tests/GenerateFormatDocs --write .
