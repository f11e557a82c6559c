#!/usr/bin/env bash
# Makes the dev server's cross-promotion creatives with Debian's ffmpeg:
# scripts/make-creatives.sh [--force] [DIR] (default: assets/devserver/media).
#   icon-*.png                    128 x 128 app icons
#   harbor-portrait.png/.jpg      600 x 900 portrait pictures
#   harbor-landscape.png/.jpg     1200 x 628 landscape pictures
#   harbor.mp4, lantern.mp4       2 s, 360 x 640, 30 frames a second, H.264 with an AAC tone
# Existing files are kept unless --force is given (a placeholder video is always replaced).
source "$(dirname "${BASH_SOURCE[0]}")/help.sh" "$@"
set -euo pipefail
require ffmpeg

force=0
if [ "${1:-}" = "--force" ]; then force=1; shift; fi
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-$repo/assets/devserver/media}"
mkdir -p "$dir"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

if ! command -v ffmpeg >/dev/null; then
  echo "make-creatives: ffmpeg is missing; the creatives in $dir stay as they are" >&2
  exit 0
fi

# Byte-for-byte the same output on every run, so regenerating changes nothing.
exact=(-hide_banner -loglevel error -y -threads 1)
out=(-map_metadata -1 -fflags +bitexact -flags +bitexact)

needed() { # FILE [MIN_BYTES]
  [ "$force" = 1 ] || [ ! -s "$1" ] || [ "$(stat -c %s "$1")" -lt "${2:-0}" ]
}

picture() { # FILE WIDTH HEIGHT COLOUR TITLE
  local file="$1" w="$2" h="$3" colour="$4" title="$5"
  needed "$file" 200 || return 0
  ffmpeg "${exact[@]}" -f lavfi -i "color=c=$colour:s=${w}x${h}:d=1" \
    -vf "drawbox=x=iw*0.06:y=ih*0.06:w=iw*0.88:h=ih*0.88:color=white@0.25:t=fill,drawtext=fontfile=$font:text='$title':fontcolor=white:fontsize=h/10:x=(w-text_w)/2:y=(h-text_h)/2" \
    -frames:v 1 "${out[@]}" "$file"
}

video() { # FILE COLOUR TITLE TONE_HZ
  local file="$1" colour="$2" title="$3" tone="$4"
  needed "$file" 1000 || return 0
  ffmpeg "${exact[@]}" -f lavfi -i "color=c=$colour:s=360x640:r=30:d=2" \
    -f lavfi -i "sine=frequency=$tone:sample_rate=44100:duration=2" \
    -vf "drawtext=fontfile=$font:text='$title':fontcolor=white:fontsize=40:x=(w-text_w)/2:y=h/3,drawtext=fontfile=$font:text='%{frame_num}':fontcolor=white:fontsize=96:x=(w-text_w)/2:y=h/2" \
    -c:v libx264 -preset veryfast -crf 30 -pix_fmt yuv420p -c:a aac -b:a 48k -ac 2 \
    -movflags +faststart -shortest "${out[@]}" "$file"
}

picture "$dir/icon-harbor.png" 128 128 0x1f6f8b "H"
picture "$dir/icon-lantern.png" 128 128 0xb5651d "L"
picture "$dir/icon-tidepool.png" 128 128 0x2e8b57 "T"
picture "$dir/harbor-portrait.png" 600 900 0x1f6f8b "Harbor Run"
picture "$dir/harbor-portrait.jpg" 600 900 0x14506a "Harbor Run"
picture "$dir/harbor-landscape.png" 1200 628 0x1f6f8b "Harbor Run"
picture "$dir/harbor-landscape.jpg" 1200 628 0x14506a "Harbor Run"
video "$dir/harbor.mp4" 0x14506a "Harbor Run" 440
video "$dir/lantern.mp4" 0x7a3e0c "Lantern Keep" 523
