#!/usr/bin/env bash
# Fails, listing the files, when a tracked C++ file differs from what .clang-format makes of it.
# `scripts/check-format.sh --fix` rewrites them in place instead.
source "$(dirname "${BASH_SOURCE[0]}")/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
require clang-format
if [ "${1:-}" = "--fix" ]; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 -n 25 -P "$(nproc)" clang-format -i
  exit 0
fi
drifted=$(git ls-files -z '*.cpp' '*.h' |
  xargs -0 -n 25 -P "$(nproc)" clang-format --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
if [ -n "$drifted" ]; then
  echo "Not formatted as .clang-format says (run scripts/check-format.sh --fix):"
  printf '  %s\n' $drifted
  exit 1
fi
echo "Formatting: every C++ file as .clang-format says"
