#!/usr/bin/env bash
# Regenerates click.wav, the interface click: 30 ms of a 1.8 kHz tone with a 1 ms attack and a
# quick fade, mono 16-bit at 44.1 kHz. Repeatable (-R) and undithered (-D), so the committed
# file only changes when this recipe does.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/help.sh" "$@"
set -euo pipefail
require sox
cd "$(dirname "${BASH_SOURCE[0]}")"
sox -R -D -n -r 44100 -c 1 -b 16 click.wav synth 0.03 sine 1800 fade q 0.001 0.03 0.026 gain -8
