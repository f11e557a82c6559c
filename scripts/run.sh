#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. With no display it plays
# headless. Extra arguments go to the game (see: scripts/run.sh --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh default
exec ./build/default/corvel-yard "$@"
