#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and runs every suite: once in the normal
# build and once under AddressSanitizer + UndefinedBehaviorSanitizer (Clang, which also builds
# the libFuzzer targets), then a few seconds of each fuzz target and short kill and soak runs
# of the headless game, then the browser build and its page in headless Chromium.
source "$(dirname "${BASH_SOURCE[0]}")/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
status=0
echo "== formatting"
bash scripts/check-format.sh || status=1
for preset in default sanitize; do
  echo "== $preset build"
  bash scripts/build.sh "$preset"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs" || status=1
done
# A few seconds per target; scripts/fuzz.sh 600 runs them long.
echo "== fuzz"
bash scripts/fuzz.sh 5 || status=1
# Short reliability runs on the normal build; the long ones (1,000 kills, 200,000 frames) are
# tests/reliability/kill-test.sh and tests/reliability/soak.sh with their defaults.
echo "== reliability"
bash tests/reliability/kill-test.sh 20 2 || status=1
bash tests/reliability/soak.sh 20000 || status=1
# The browser build (its libraries come from a per-user cache after the first time) and its page
# in headless Chromium.
echo "== browser"
bash scripts/test-web.sh || status=1
exit $status
