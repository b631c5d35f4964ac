#!/usr/bin/env bash
# Checks the names CTest gives the tests of a build: each reads as suite, test and case names
# only, is shorter than 110 characters, and carries nothing that changes from build to build
# (printed parameters, memory bytes, paths, case numbers).
# Usage: scripts/check-test-names.sh BUILD_DIR
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$1

names=$(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p' | sed 's/ (Disabled)$//')
if [ -z "$names" ]; then
  echo "check-test-names: no tests listed in $build" >&2
  exit 1
fi

# [Instantiation/]Suite[/Case].Test[/Case], every part a plain identifier.
word='[A-Za-z0-9_]+'
shape="^($word/)?$word(/$word)?\\.$word(/$word)?\$"

failed=0
report() {
  echo "check-test-names: $1: $2" >&2
  failed=1
}
while IFS= read -r name; do
  if [ "${#name}" -ge 110 ]; then
    report "${#name} characters, 110 or more" "$name"
  fi
  case "$name" in
    *GetParam* | *TypeParam*) report "printed parameter" "$name" ;;
  esac
  if [[ "$name" =~ [0-9A-Fa-f]{2}-[0-9A-Fa-f]{2} ]]; then
    report "memory bytes" "$name"
  fi
  if [[ "$name" =~ (^|[^A-Za-z0-9_])/|\.\.|[A-Za-z0-9_]\.(xml|txt|json|session)($|[^A-Za-z0-9_]) ]]; then
    report "path" "$name"
  fi
  if [[ "$name" =~ /[0-9]+(\.|$) || "$name" =~ \<[0-9]+\>$ ]]; then
    report "case known by its number only" "$name"
  fi
  if [[ ! "$name" =~ $shape ]]; then
    report "not of the form Suite.Test/Case" "$name"
  fi
done <<<"$names"

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "check-test-names: $(wc -l <<<"$names") names, all well formed"
