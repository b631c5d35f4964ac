#!/usr/bin/env bash
# The schema and the checker agree on the examples: a file that check passes without a word
# validates with xmllint --schema, and one it finds fault with does not; a file that breaks only
# the schema's rules (a group without a name) is turned away by the schema itself.
# Usage: ValidateExamples.sh INSPECTOR SOURCE_DIR
set -uo pipefail
inspector=$1
source=$2
schema=$source/share/brindlecove/brindlecove.xsd
failures=0
clean=0
for file in "$source"/examples/*.xml "$source"/tests/apps/data/mistakes.xml; do
  report=$("$inspector" check "$file" 2>&1)
  status=$?
  xmllint --noout --schema "$schema" "$file" >/dev/null 2>&1
  valid=$?
  if [ "$status" -eq 0 ] && [ -z "$report" ]; then
    clean=$((clean + 1))
    if [ "$valid" -ne 0 ]; then
      echo "$file: check passes it, the schema does not"
      xmllint --noout --schema "$schema" "$file"
      failures=$((failures + 1))
    fi
  elif [ "$valid" -eq 0 ]; then
    echo "$file: the schema passes it, check does not:"
    echo "$report"
    failures=$((failures + 1))
  fi
done
# xmllint's status 3 is a file that is well formed but breaks the schema.
xmllint --noout --schema "$schema" "$source/examples/unnamed-group.xml" >/dev/null 2>&1
if [ $? -ne 3 ]; then
  echo "the schema does not turn away a group without a name"
  failures=$((failures + 1))
fi
if [ "$clean" -eq 0 ]; then
  echo "no example passes check"
  failures=$((failures + 1))
fi
echo "$failures failed"
[ "$failures" -eq 0 ]
