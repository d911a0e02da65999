#!/usr/bin/env bash
# Checks every tracked C++ file against .clang-format without changing any, and names the files that
# differ; exits 1 if there is one, 2 if the checker cannot run.
#   tools/check-format.sh
# To fix a file: clang-format-14 -i FILE (the same version, so that both agree to the space).
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 2
formatter="${CLANG_FORMAT:-clang-format-14}"
command -v "$formatter" >/dev/null || { echo "check-format: $formatter is not installed" >&2; exit 2; }

files=()
while IFS= read -r -d '' file; do files+=("$file"); done < <(git ls-files -z -- '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "check-format: no tracked C++ files" >&2; exit 2; }

# One run over all files; each place that differs is reported as FILE:LINE:COLUMN: error: ...
report=$("$formatter" --dry-run --Werror "${files[@]}" 2>&1)
status=$?
mapfile -t differ < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
if [ "$status" -ne 0 ] && [ ${#differ[@]} -eq 0 ]; then
  echo "check-format: $formatter failed:" >&2
  echo "$report" >&2
  exit 2
fi

if [ ${#differ[@]} -gt 0 ]; then
  echo "Not formatted as .clang-format says (${#differ[@]} files):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "check-format: every tracked C++ file is formatted"
