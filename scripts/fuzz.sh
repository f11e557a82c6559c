#!/usr/bin/env bash
# Runs every libFuzzer target of the sanitize build over its seed corpus, one after another:
#   scripts/fuzz.sh [SECONDS_EACH] [TARGET...]
# The test command runs each for a few seconds; run them long with, say, scripts/fuzz.sh 600.
# New inputs go to build/sanitize/fuzz/found/<corpus>/, never into the tree; a crashing input
# is written beside them as crash-*, oom-*, timeout-* or leak-*: copy it into the target's
# corpus folder once the fault is mended, so it is replayed for good.
source "$(dirname "${BASH_SOURCE[0]}")/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
shift || true
bin=build/sanitize/fuzz
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "fuzz.sh: SECONDS_EACH must be a whole number of seconds, 1 or more, not \"$seconds\" (see scripts/fuzz.sh --help)" >&2
  exit 2
fi
declare -A corpus=(
  [ConfigDocument]=fuzz/corpus/config_document [ConfigCache]=fuzz/corpus/config_cache
  [CreativePicture]=fuzz/corpus/creative_picture [VideoFile]=fuzz/corpus/video_file
  [VideoPlayback]=fuzz/corpus/video_playback [LevelGrid]=fuzz/game/corpus/level_grid
  [SaveFile]=fuzz/game/corpus/save_file [PreferenceFile]=fuzz/game/corpus/preference_file
  [NetSettings]=fuzz/game/corpus/net_settings [GameConfig]=fuzz/game/corpus/game_config
  [RemoteDocument]=fuzz/game/corpus/remote_document [RemoteCache]=fuzz/game/corpus/remote_cache
  [TextTable]=fuzz/game/corpus/text_table [LevelPieces]=fuzz/game/corpus/level_pieces
)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(SaveFile PreferenceFile NetSettings GameConfig RemoteDocument RemoteCache
  TextTable LevelGrid LevelPieces CreativePicture ConfigDocument ConfigCache VideoFile VideoPlayback)
# Every name and binary is checked before the first run, so a long session never stops half-way.
for target in "${targets[@]}"; do
  if [ -z "${corpus[$target]:-}" ]; then
    echo "fuzz.sh: unknown target \"$target\"; the targets are: ${!corpus[*]}" >&2
    exit 2
  fi
  if [ ! -x "$bin/fuzz_$target" ]; then
    echo "fuzz.sh: $bin/fuzz_$target is missing: build the sanitize preset first" \
      "(cmake --preset sanitize && cmake --build --preset sanitize)" >&2
    exit 1
  fi
done
status=0
for target in "${targets[@]}"; do
  seeds=${corpus[$target]}
  found=$bin/found/$(basename "$seeds")
  mkdir -p "$found"
  echo "== fuzz $target (${seconds}s)"
  if ! "$bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$found/" "$found" "$seeds" >"$found.log" 2>&1; then
    echo "fuzz $target failed: see $found.log"
    tail -n 30 "$found.log"
    status=1
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$found.log" | tr '\n' ' ' || true
  echo
done
exit $status
