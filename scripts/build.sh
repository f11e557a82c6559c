#!/usr/bin/env bash
# Configures and builds one preset (default or sanitize): scripts/build.sh [PRESET]
source "$(dirname "${BASH_SOURCE[0]}")/help.sh" "$@"
set -euo pipefail
require cmake ninja
cd "$(dirname "$0")/.."
preset=${1:-default}
jobs=$(nproc)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
