#!/usr/bin/env bash
# Builds the XML reader's libFuzzer target and runs it for a bounded time on a scratch copy of
# the seed corpus. Not part of the test build.
# Usage: scripts/fuzz.sh [SECONDS]   (default 600)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
scripts/setup.sh --fuzz

out=build/fuzz
work=fuzz/corpus-work
mkdir -p "$out" "$work"
clang++ -std=c++20 -g -O1 -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I. definitions/CXmlDocument.cpp fuzz/CReferenceXmlDocument.cpp fuzz/FuzzXmlDocument.cpp \
  -o "$out/fuzz_xml_document"

# The scratch corpus keeps what earlier runs found; the seeds are copied in afresh.
cp fuzz/corpus/* "$work"/
echo "Fuzzing CXmlDocument for ${seconds} s (corpus: $work, findings: $out/)"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$out/fuzz_xml_document" "$work" \
  -dict=fuzz/xml.dict -max_len=16384 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -print_final_stats=1 -artifact_prefix="$out/"
