#!/usr/bin/env bash
# The tracked C++ sources in the one style of the root .clang-format.
#   scripts/format.sh          reformats them in place
#   scripts/format.sh --check  changes nothing; lists each file that differs and fails
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tool=${CLANG_FORMAT:-clang-format}
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.c' '*.hpp')
[ ${#files[@]} -gt 0 ] || { echo "format: no C++ files tracked under $root" >&2; exit 1; }
if [ "${1:-}" = --check ]; then
    # --dry-run -Werror prints each difference with its file and line
    exec "$tool" --dry-run -Werror --style=file "${files[@]}"
fi
exec "$tool" -i --style=file "${files[@]}"
