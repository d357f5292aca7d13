#!/usr/bin/env bash
# The format check fails on a misformatted file and passes once it is formatted: run on a
# throw-away repository holding the project's style file and one small source.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/scripts"
cp "$root/.clang-format" "$tmp/"
cp "$root/scripts/format.sh" "$tmp/scripts/"
cd "$tmp"
git init -q .
printf 'int  f( int a ){return a;}\n' >probe.cpp
git add probe.cpp
if scripts/format.sh --check >check.log 2>&1; then
    echo "FAIL: the check passed a misformatted file"; exit 1
fi
grep -q 'probe.cpp' check.log || { echo "FAIL: the check does not name the file"; cat check.log; exit 1; }
scripts/format.sh
scripts/format.sh --check || { echo "FAIL: the check fails a formatted file"; exit 1; }
echo "format check: misformatted file refused, formatted file passed"
