#!/usr/bin/env bash
# Plays the headless game with autoplay for many frames and reports its resident memory at the
# start, the middle and the end of the run; fails when the end is far above the middle (memory
# that grows with run length). tests/reliability/soak.sh [FRAMES] [BUILD_DIR]  (default 200000)
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/help.sh" "$@"
set -euo pipefail
frames=${1:-200000}
build=${2:-"$(cd "$(dirname "$0")/../.." && pwd)/build/default"}
game="$build/corvel-yard"
[ -x "$game" ] || { echo "soak: build $game first" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$game" --headless --autoplay --quiet --seed 7 --frames "$frames" --data-dir "$work/data" >"$work/out" 2>&1 &
pid=$!
: >"$work/rss"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$rss" >>"$work/rss"
  sleep 0.01
done
wait "$pid" || { echo "soak: the game failed:" >&2; cat "$work/out" >&2; exit 1; }
samples=$(wc -l <"$work/rss")
[ "$samples" -ge 3 ] || { echo "soak: the run was too short to sample ($samples samples)"; exit 0; }
# The start is taken a tenth into the run, once start-up has built the first level.
start=$(sed -n "$((samples / 10 + 1))p" "$work/rss")
middle=$(sed -n "$((samples / 2 + 1))p" "$work/rss")
end=$(tail -1 "$work/rss")
echo "soak: $frames frames, RSS start $((start / 1024)) MB, middle $((middle / 1024)) MB," \
  "end $((end / 1024)) MB ($samples samples)"
# A flat run ends within a quarter (and 8 MB) of its middle.
[ "$end" -le $((middle + middle / 4 + 8192)) ] || { echo "soak: memory grows with run length" >&2; exit 1; }
