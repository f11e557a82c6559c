#!/usr/bin/env bash
# Kills the headless game with SIGKILL at random moments of autoplay and checks what it left:
# the saved game must always decode, and its level must never be below the level the run had
# reached one second before the kill (a crash costs at most the last second of play).
#   tests/reliability/kill-test.sh [KILLS] [PARALLEL] [BUILD_DIR]   (default 1000, 4, build/default)
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/help.sh" "$@"
set -euo pipefail
kills=${1:-1000}
parallel=${2:-4}
build=${3:-"$(cd "$(dirname "$0")/../.." && pwd)/build/default"}
game="$build/corvel-yard"
tool="$build/corvel-yard-save"
[ -x "$game" ] && [ -x "$tool" ] || { echo "kill-test: build $game and $tool first" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The highest level the run has reached, from its analytics queue: "level_up" carries the
# level just won, so the level reached is one more.
# Only lines after the first `skip` count: a level reached in the last frame of an earlier,
# killed run may rightly be lost, and must not be held against this one.
reached() {
  local file="$1/analytics.jsonl" skip=${2:-0} best=0 v
  [ -f "$file" ] || { echo 0; return; }
  v=$(tail -n +$((skip + 1)) "$file" | grep -o '"event":"level_up","parameters":{"value":[0-9.]*' | tail -1 |
    sed 's/.*://') || true
  [ -n "$v" ] && best=$(( ${v%.*} + 1 ))
  echo "$best"
}

# One worker: kills its own game `count` times over one data directory, so progress piles up.
worker() {
  local id=$1 count=$2
  local data="$work/data-$id" unreadable=0 behind=0 i
  mkdir -p "$data"
  for ((i = 0; i < count; i++)); do
    local skip=0
    [ -f "$data/analytics.jsonl" ] && skip=$(wc -l <"$data/analytics.jsonl")
    "$game" --headless --autoplay --quiet --seed $((id * 100000 + i)) --data-dir "$data" >/dev/null 2>&1 &
    local pid=$!
    sleep "0.$((RANDOM % 9 + 1))"
    local before
    before=$(reached "$data" "$skip")
    sleep 1
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -f "$data/product.sav" ]; then
      local level
      if level=$("$tool" dump "$data/product.sav" 2>/dev/null | sed -n 's/.*"level": \(-\?[0-9]*\).*/\1/p') &&
        [ -n "$level" ]; then
        if [ "$level" -lt "$before" ]; then
          behind=$((behind + 1))
          echo "kill-test: worker $id kill $i: saved level $level, reached $before a second before" >&2
        fi
      else
        unreadable=$((unreadable + 1))
        echo "kill-test: worker $id kill $i: the saved game does not decode" >&2
      fi
    elif [ "$before" -gt 1 ]; then
      behind=$((behind + 1))
      echo "kill-test: worker $id kill $i: no saved game, reached $before a second before" >&2
    fi
    [ -e "$data/product.sav.corrupt" ] && unreadable=$((unreadable + 1)) && rm -f "$data/product.sav.corrupt"
  done
  echo "$unreadable $behind $(reached "$data")" >"$work/result-$id"
}

start=$(date +%s)
per=$(( (kills + parallel - 1) / parallel ))
for ((w = 0; w < parallel; w++)); do worker "$w" "$per" & done
wait
unreadable=0 behind=0 top=0
for ((w = 0; w < parallel; w++)); do
  read -r u b t <"$work/result-$w"
  unreadable=$((unreadable + u)); behind=$((behind + b)); [ "$t" -gt "$top" ] && top=$t
done
echo "kill-test: $((per * parallel)) kills in $(( $(date +%s) - start )) s: $unreadable unreadable saved games," \
  "$behind saves behind the level of a second before; highest level reached $top"
[ "$unreadable" -eq 0 ] && [ "$behind" -eq 0 ]
