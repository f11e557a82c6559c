#!/usr/bin/env bash
# The browser build's frame CPU against the native build's, same machine, same run: builds
# corvel-web-bench both ways, then runs them alternately (three rounds) and prints each round's
# figures and the ratios browser / native of the medians and of the worst cases.
#   bench/web/compare.sh            (needs scripts/build-web.sh to have run once)
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset default >/dev/null
cmake --build --preset default --target corvel-web-bench >/dev/null
export NODE_PATH=/usr/share/nodejs
cmake --build build/web-obj --target corvel-web-bench >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --silent)
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for round in 1 2 3; do
  build/default/bench/web/corvel-web-bench | sed 's/^/native /' >>"$out"
  node bench/web/run-in-chromium.mjs build/web-obj/web-bench | sed 's/^/browser /' >>"$out"
done
cat "$out"
# Per measure: the median of the rounds' medians and the worst of their worsts, each side.
sed -E 's/^([a-z]+) web-bench (.*): median ([0-9.]+) us, worst ([0-9.]+) us.*/\1|\2|\3|\4/' "$out" | awk -F'|' '
  { key = $2 SUBSEP $1; n[key]++; med[key, n[key]] = $3; if ($4 + 0 > worst[key]) worst[key] = $4 + 0; names[$2] = 1 }
  function middle(key,   i, j, t, count, v) {
    count = n[key]
    for (i = 1; i <= count; i++) v[i] = med[key, i] + 0
    for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return v[int((count + 1) / 2)] }
  END { for (name in names) {
    b = middle(name SUBSEP "browser"); a = middle(name SUBSEP "native")
    printf "%s: browser / native, median %.2fx (%.1f / %.1f us), worst %.2fx (%.1f / %.1f us)\n", name,
      b / a, b, a, worst[name, "browser"] / worst[name, "native"], worst[name, "browser"], worst[name, "native"] } }'
