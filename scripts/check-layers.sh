#!/usr/bin/env bash
# Holds every source file's #include lines to the table of allowed directions in
# scripts/layers.txt. Prints each include that breaks it and exits 1; silent and 0 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
table=scripts/layers.txt

# Every source file of the tree (build folders aside); each must fall in a folder of the table.
mapfile -t files < <(find . \( -path ./build -o -path ./.git \) -prune -o -type f \
  \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##' | sort)

{
  printf '%s:0:\n' "${files[@]}"
  grep -Hn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "${files[@]}" /dev/null
} |
  awk -v table="$table" '
  BEGIN {
    while ((getline line < table) > 0) {
      sub(/#.*/, "", line)
      if (line !~ /:/) continue
      name = line; sub(/:.*/, "", name); gsub(/[[:space:]]/, "", name)
      deps = line; sub(/^[^:]*:/, "", deps)
      rule[name] = " " deps " "
      gsub(/[[:space:]]+/, " ", rule[name])
      isdir[name] = (system("test -d \"" name "\"") == 0)
    }
    bad = 0
  }
  # The longest name of the table that starts the path, among folders only or among all names.
  function owner(path, dirsonly,    n, best) {
    best = ""
    for (n in rule)
      if ((!dirsonly || isdir[n]) && (index(path, n "/") == 1 || (!isdir[n] && index(path, n) == 1)))
        if (length(n) > length(best)) best = n
    return best
  }
  {
    file = $0; sub(/:.*/, "", file)
    rest = $0; sub(/^[^:]*:/, "", rest)
    lineno = rest; sub(/:.*/, "", lineno)
    text = rest; sub(/^[^:]*:/, "", text)
    home = owner(file, 1)
    if (lineno == 0) {
      if (home == "") {
        printf "%s: its folder is not in %s\n", file, table
        bad = 1
      }
      next
    }
    if (text ~ /</) {
      header = text; sub(/^[^<]*</, "", header); sub(/>.*/, "", header)
      if (header !~ /^Q/) next
      target = "Qt"
    } else {
      header = text; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
      target = owner(header, 1)
      if (target == "") next
    }
    if (target == home) next
    r = owner(file, 0)
    if (index(rule[r], " " target " ") == 0 && index(rule[r], " * ") == 0) {
      printf "%s:%s: %s may not include %s (%s)\n", file, lineno, r, header, table
      bad = 1
    }
  }
  END { exit bad }'
