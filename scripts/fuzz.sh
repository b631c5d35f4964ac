#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (every library instrumented, AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs one of them for a bounded time on a scratch copy of
# its seed corpus. Not part of the test build; the seeds themselves are replayed by the tests.
#
# Usage: scripts/fuzz.sh [TARGET] [SECONDS] [LIBFUZZER_OPTION...]
#   TARGET   xml (the XML reader against its plain reading; the default), program (check,
#            dump, dump --json and a session on every input file), session (session scripts
#            parsed and run), checker (the checker against the loader)
#   SECONDS  total time, 600 by default
#   FUZZ_JOBS=N runs N workers at once (libFuzzer's -fork), 1 by default.
# A first argument that is a number is the time for the xml target, as before.
set -euo pipefail
cd "$(dirname "$0")/.."

target=xml
if [ $# -gt 0 ] && ! [[ "$1" =~ ^[0-9]+$ ]]; then
  target="$1"
  shift
fi
seconds="${1:-600}"
[ $# -gt 0 ] && shift
jobs="${FUZZ_JOBS:-1}"

case "$target" in
  xml) program=fuzz_xml_document corpus=xml dict=xml.dict max_len=16384 ;;
  program) program=fuzz_program corpus=program dict=definition.dict max_len=8192 ;;
  session) program=fuzz_session_script corpus=session dict=session.dict max_len=4096 ;;
  checker) program=fuzz_checker corpus=checker dict=definition.dict max_len=16384 ;;
  *) echo "fuzz.sh: unknown target $target (xml, program, session or checker)" >&2; exit 2 ;;
esac

scripts/setup.sh --fuzz
out=build/fuzz
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DBRINDLECOVE_FUZZ=ON -DBRINDLECOVE_WERROR=OFF -DBUILD_TESTING=OFF \
  -DBRINDLECOVE_QT=OFF >/dev/null
cmake --build "$out" -j"${FUZZ_BUILD_JOBS:-8}" --target "$program"

# The scratch corpus keeps what earlier runs found; the seeds are copied in afresh.
work="fuzz/corpus-work/$corpus"
mkdir -p "$work" "$out/findings"
cp "fuzz/corpus/$corpus"/* "$work"/
echo "Fuzzing $target for $seconds s with $jobs worker(s) (corpus: $work, findings: $out/findings/)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fork=()
if [ "$jobs" -gt 1 ]; then fork=(-fork="$jobs" -ignore_crashes=0); fi
"$out/fuzz/$program" "$work" "${fork[@]}" \
  -dict="fuzz/$dict" -max_len="$max_len" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/findings/$target-" "$@"
