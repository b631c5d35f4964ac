#!/usr/bin/env bash
# Installs the build into a staging folder, moves the staged tree to another folder and runs the
# installed programs from there, in an empty working folder: nothing of the source tree or of the
# build is in reach. Also validates the installed desktop entry and AppStream metainfo.
# Usage: StagedInstallTest.sh BUILD_DIR [LEAK_SUPPRESSIONS]  (the second for a sanitizer build)
set -euo pipefail
build=$1
if [ -n "${2:-}" ]; then
  # What Qt and its web engine leave behind at exit, as the desktop program's other tests have it.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}new_delete_type_mismatch=0"
  export LSAN_OPTIONS="suppressions=$2"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/stage/usr" >/dev/null
mv "$work/stage" "$work/moved"
root=$work/moved/usr
id=org.brindlecove.Brindlecove
mkdir "$work/cwd"
cd "$work/cwd"

for file in bin/brindlecove-inspect share/man/man1/brindlecove-inspect.1 \
  share/bash-completion/completions/brindlecove-inspect share/doc/brindlecove/examples/showcase.xml; do
  [ -f "$root/$file" ] || fail "$file is not installed"
done
bash -n "$root/share/bash-completion/completions/brindlecove-inspect" || fail "the completion does not parse"
"$root/bin/brindlecove-inspect" --version | grep -q '^brindlecove-inspect (Brindlecove) [0-9]' ||
  fail "the installed inspector does not give its version"
cp "$root/share/doc/brindlecove/examples/showcase.xml" .
"$root/bin/brindlecove-inspect" check showcase.xml || fail "the installed inspector does not check the showcase"

[ -x "$root/bin/brindlecove" ] || exit 0
for file in share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/mime/packages/brindlecove.xml \
  share/icons/hicolor/16x16/apps/$id.png share/icons/hicolor/32x32/apps/$id.png \
  share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
  share/icons/hicolor/scalable/apps/$id.svg share/man/man1/brindlecove.1; do
  [ -f "$root/$file" ] || fail "$file is not installed"
done
desktop-file-validate "$root/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "the metainfo does not validate"
"$root/bin/brindlecove" --version | grep -q '^brindlecove (Brindlecove) [0-9]' ||
  fail "the installed program does not give its version"
report=$(QT_QPA_PLATFORM=offscreen "$root/bin/brindlecove" --report-start showcase.xml)
expected="window icon: found
toolbar pictures: 6 of 6
home page: found
child frame: showcase.xml"
[ "$report" = "$expected" ] || fail "the installed program started with: $report"
