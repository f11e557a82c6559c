#!/usr/bin/env bash
# Installs what is missing, builds the game and its tools, and runs the game. With no display
# and no arguments it plays a headless demo. Extra arguments go to the game (its flags:
# build/default/corvel-yard --help).
# The dev server (local stand-in for the game's servers, from the same build) runs beside
# the game on free loopback ports and stops with it; the game finds it through the
# CORVEL_* environment overrides. When the server cannot start the game runs offline.
source "$(dirname "${BASH_SOURCE[0]}")/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
echo "run.sh: the first build takes a few minutes; later runs rebuild only what changed" >&2
bash scripts/setup.sh
# The game and its tools, not the test suites and benchmarks (scripts/test.sh builds those).
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target corvel-yard corvel-devserver corvel-playtest \
  corvel-yard-save corvel-levelart corvel-kit-example

build="$PWD/build/default"
work="$(mktemp -d)"
server_pid=""

stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}
trap 'stop_server; rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Starts the server on ports the system picks and reads them from its "listening" lines.
start_server() {
  [ -x "$build/corvel-devserver" ] || return 1
  bash scripts/make-certs.sh "$build/certs" >/dev/null 2>&1 || return 1
  "$build/corvel-devserver" --http-port 0 --https-port 0 --certs "$build/certs" --quiet \
    >"$work/listening" 2>"$work/devserver.log" &
  server_pid=$!
  local http="" https=""
  for _ in $(seq 50); do
    http="$(sed -n 's/^listening http 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/listening")"
    https="$(sed -n 's/^listening https 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/listening")"
    [ -n "$http" ] && [ -n "$https" ] && break
    kill -0 "$server_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  [ -n "$http" ] && [ -n "$https" ] || return 1
  export CORVEL_REMOTE_DATA_HOST="127.0.0.1:$http"
  export CORVEL_TIMESTAMP_HOST="127.0.0.1:$https"
  export CORVEL_CROSSPROMO_HOST="127.0.0.1:$https"
  export CORVEL_CA_BUNDLE="$build/certs/ca.crt"
}

if ! start_server; then
  echo "run.sh: the dev server did not start; the game runs without servers" >&2
  stop_server
fi

# No display and no arguments: a headless autoplay demo of four minutes of game time in a
# data folder of its own (never the player's), in which the bot wins the first level; it
# ends with the run's one-line summary and the path of the picture taken right after the win.
if [ "$#" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  mkdir -p build
  set -- --headless --autoplay --quiet --frames 14400 \
    --win-screenshot build/demo-win.png
fi

"$build/corvel-yard" "$@"
