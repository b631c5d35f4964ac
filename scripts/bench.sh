#!/usr/bin/env bash
# Builds the benchmarks in Release and prints each figure beside its peer, as ratios from one
# run: loading definition files into models against a plain pugixml loader (with the peak
# memory of each in a fresh process), the headless program's switches, clicks and window counts
# at growing sizes, the desktop program's switch offscreen beside bare Qt, the inspector's clicks
# beside a bare Qt program clicking the same buttons without painting, then the XML reader's
# parse throughput beside a memchr floor, pugixml and expat, and the peak memory of reading and
# parsing a 128 MB file.
# Usage: scripts/bench.sh [benchmark options]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --bench

build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBRINDLECOVE_BENCH=ON -DBUILD_TESTING=OFF \
  -DBRINDLECOVE_QT=OFF -DBRINDLECOVE_WERROR=OFF >/dev/null
cmake --build "$build" -j8 --target bc_bench_xml parse_file_peak bc_bench_load load_file_peak \
  bc_bench_headless
data="$build/data"
mkdir -p "$data"
repeat=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
# The small loads and the clicks, each beside its peer, repeat in more and shorter runs
# interleaved at random: on this shared machine a slow spell lasts seconds, and run one after
# the other it fell on one side of the ratio. Loads and parses of large files keep their runs
# apart: run between others, each short repetition of the 1M load first faulted in the memory
# the others had given back.
interleaved=(--benchmark_repetitions=9 --benchmark_min_time=0.1
  --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true)

echo "== Load a definition file into models, file read included (1k to 1M controls)"
# Each loader loads for a second before it is timed: the first loads of a process fault in
# fresh memory for every model or node, which the fresh processes below show.
"$build/bench/bc_bench_load" "$data" "${interleaved[@]}" --benchmark_min_warmup_time=1 \
  --benchmark_filter='/(1k|10k)/' "$@"
"$build/bench/bc_bench_load" "$data" "${repeat[@]}" --benchmark_min_warmup_time=1 \
  --benchmark_filter='/(100k|1M)/' "$@"

echo
echo "== Peak memory and time of a fresh process loading the 1M-control file (and freeing it)"
for loader in loader pugixml; do
  /usr/bin/time -f "  wall %e s" "$build/bench/load_file_peak" "$data/controls-1M.xml" "$loader"
done

echo
echo "== The program without a display: switching, clicks, many windows, many child frames"
"$build/bench/bc_bench_headless" "$data" "${repeat[@]}" "$@"

echo
echo "== The desktop program offscreen: switching groups beside bare Qt hiding and showing them"
qt_build=build/bench-qt
cmake -S . -B "$qt_build" -DCMAKE_BUILD_TYPE=Release -DBRINDLECOVE_BENCH=ON -DBUILD_TESTING=OFF \
  -DBRINDLECOVE_WERROR=OFF >/dev/null
cmake --build "$qt_build" -j8 --target bc_bench_qt bc_bench_qt_clicks
QT_QPA_PLATFORM=offscreen "$qt_build/bench/bc_bench_qt" "$data" "${repeat[@]}" "$@"

echo
echo "== Scripted clicks through the inspector beside bare Qt clicking the same buttons, unpainted"
QT_QPA_PLATFORM=offscreen "$qt_build/bench/bc_bench_qt_clicks" "$data" "${interleaved[@]}" "$@"

echo
echo "== Parse throughput (same bytes in memory)"
"$build/bench/bc_bench_xml" "${repeat[@]}" "$@"

echo
echo "== Peak memory: read a 128 MB file and parse it, the text moved into the document"
"$build/bench/bc_bench_xml" --write-files "$data" >/dev/null
file="$data/definitions-128MB.xml"
bytes=$(stat -c %s "$file")
log="$build/peak.log"
/usr/bin/time -v "$build/bench/parse_file_peak" "$file" 2>"$log"
peak_kb=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$log")
awk -v kb="$peak_kb" -v bytes="$bytes" 'BEGIN {
  printf "file %.1f MB, maxresident %.1f MB (/usr/bin/time -v): %.2fx the file\n",
         bytes / 1048576, kb / 1024, kb * 1024 / bytes }'
