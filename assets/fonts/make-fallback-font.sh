#!/usr/bin/env bash
# Regenerates VLPGothicSubset.ttf, the fallback font for the scripts DejaVu lacks (Japanese):
# VL PGothic (Debian's fonts-vlgothic) cut down to printable ASCII, Latin-1 and every
# character of the shipped text table, so the game carries a few hundred glyphs rather than
# thousands. Run it again after changing a translation.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/help.sh" "$@"
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
# Only this script needs the full font and the subsetter: the game and the tests use its output.
bash ../../scripts/install-packages.sh fonts-vlgothic fonttools
source_font=$(dpkg -L fonts-vlgothic | grep '/VL-PGothic-Regular\.ttf$')
table=../localization/texts.json
# Every character of the table, one string; ASCII and Latin-1 ride along as ranges.
characters=$(python3 -c '
import json, sys
table = json.load(open(sys.argv[1], encoding="utf-8"))
print("".join(sorted({c for entry in table.values() for text in entry.values() for c in text if not c.isspace()})))
' "$table")
pyftsubset "$source_font" --output-file=VLPGothicSubset.ttf --unicodes="U+0020-007E,U+00A0-00FF" \
  --text="$characters" --layout-features='*' --name-IDs='*' --notdef-outline --no-hinting
echo "VLPGothicSubset.ttf: $(stat -c %s VLPGothicSubset.ttf) bytes"
