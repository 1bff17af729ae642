#!/usr/bin/env bash
# Checks that every C++ source and header kept in git follows the project's .clang-format. Lists the files
# that drift and exits 1; exits 0 when there is none. Run `clang-format -i FILE` on a listed file to mend it.
#   scripts/check_format.sh [PROJECT_FOLDER]
set -euo pipefail
cd "${1:-"$(dirname "$0")/.."}"
status=0
while IFS= read -r -d '' file; do
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file"
    status=1
  fi
done < <(git ls-files -z '*.cpp' '*.h')
exit $status
