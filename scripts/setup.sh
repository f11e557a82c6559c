#!/usr/bin/env bash
# Installs every Debian 12 package the build, the game and the tests need, then
# creates the local certificate authority the dev server uses. Safe to run again.
source "$(dirname "${BASH_SOURCE[0]}")/help.sh" "$@"
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-dejavu-core
  libstb-dev nlohmann-json3-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev openssl ca-certificates
  libboost-dev libicu-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev ffmpeg
  libimgui-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil libmono-system-numerics4.0-cil
  nginx-light xvfb xauth xdotool x11-utils
  sox
  emscripten node-acorn binaryen dpkg-dev chromium
)

bash "$(dirname "${BASH_SOURCE[0]}")/install-packages.sh" "${packages[@]}"
bash "$(dirname "${BASH_SOURCE[0]}")/make-certs.sh"
bash "$(dirname "${BASH_SOURCE[0]}")/make-creatives.sh"
