#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html, the .js, the .wasm and the packed
# assets) with Debian's emscripten.
#
# The libraries the engine links are compiled with emscripten from Debian's own source packages
# (apt-get source, through an apt configuration of this script's own that adds the deb-src
# entries), once, into a per-user cache folder keyed by the packages' versions and this script's
# recipe: a second build, or CI on a machine that built them before, only builds the game. Box2D
# is compiled with the game, from the same patched source as the desktop build (cmake/Box2D.cmake).
#   CORVEL_WEB_CACHE   the cache folder (default: $XDG_CACHE_HOME/corvel-yard/web, ~/.cache/...)
#   CORVEL_WEB_JOBS    parallel compile jobs (default: the cores, at most 4)
# scripts/build-web.sh [--deps-only]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/install-packages.sh emscripten node-acorn binaryen dpkg-dev libstb-dev libcli11-dev \
  nlohmann-json3-dev libboost-dev ca-certificates

jobs=${CORVEL_WEB_JOBS:-$(nproc)}
[ "$jobs" -le 4 ] || jobs=4
cache=${CORVEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/corvel-yard/web}
mkdir -p "$cache"

# emscripten's JavaScript optimizer loads acorn, which Debian keeps with its other Node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The system libraries (libc, libc++ with exceptions, the GL emulation) come prebuilt with Debian's
# package; a private cache copy is only made if a variant is missing.
export EM_CACHE=${EM_CACHE:-/usr/share/emscripten/cache}

# Source package -> the folder name it unpacks to is read from apt, not guessed.
sources=(zlib libpng1.6 libjpeg-turbo freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer imgui ffmpeg)

source scripts/debian-sources.sh
debian_apt_setup "$cache/apt"
apt_opts=("${debian_apt_opts[@]}")

recipe=$(sed -n '/^# --- recipe/,/^# --- end of recipe/p' "$0" | sha256sum | cut -c1-12)
# awk reads all of it: a reader that stops early (head) can break emcc's pipe, failing the build.
# The version is the first field that looks like one ("emcc (...) 3.1.6 ()" ends in "()").
key="emcc-$(emcc --version | awk 'NR == 1 {for (i = 1; i <= NF; i++) if (!v && $i ~ /^[0-9]+[.][0-9]/) v = $i} END {print v}')"
for p in "${sources[@]}"; do
  v=$(debian_source_version "$p")
  [ -n "$v" ] || { echo "build-web: Debian has no source package $p" >&2; exit 1; }
  key+=" $p=$v"
done
deps=$cache/deps-$(echo "$key $recipe" | sha256sum | cut -c1-16)

# --- recipe: how each library is built (a change here builds them all again) -------------------
build_deps() {
  local work=$1 prefix=$2
  local cflags="-O2"
  local cm=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)
  cd "$work"
  for p in "${sources[@]}"; do
    apt-get "${apt_opts[@]}" source "$p" >"$work/$p.fetch.log" 2>&1 ||
      { cat "$work/$p.fetch.log" >&2; return 1; }
  done
  src() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" -print -quit; }
  lib() { # lib NAME SOURCE-FOLDER CMAKE-OPTIONS...
    local name=$1 dir=$2
    shift 2
    echo "   $name"
    emcmake cmake -S "$dir" -B "$work/build-$name" "${cm[@]}" "$@" >"$work/$name.log" 2>&1 &&
      cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
      cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
      { tail -40 "$work/$name.log" >&2; return 1; }
  }
  # Debian's zlib source drops the Windows files its CMake list names: its own configure script.
  echo "   zlib"
  (cd "$(src zlib)" && CFLAGS="$cflags" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" install) >"$work/zlib.log" 2>&1 || { tail -40 "$work/zlib.log" >&2; return 1; }
  lib libpng "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  lib libjpeg "$(src libjpeg-turbo)" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR=lib \
    -DHAVE_SIZE_T=1 -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=1 -DUNSIGNED_LONG=4 # CMake cannot measure types here
  cp "$work/build-libjpeg/libjpeg.a" "$prefix/lib/" # its install rule skips the static library here
  # On our zlib: without it freetype compiles a copy of its own, which clashes at the link.
  lib freetype "$(src freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include"
  lib SDL2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  local sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
  lib SDL2_image "$(src libsdl2-image)" "${sdl[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TESTS=OFF -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DJPEG_LIBRARY="$prefix/lib/libjpeg.a" -DJPEG_INCLUDE_DIR="$prefix/include"
  lib SDL2_ttf "$(src libsdl2-ttf)" "${sdl[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
  lib SDL2_mixer "$(src libsdl2-mixer)" "${sdl[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_CMD=OFF
  # FFmpeg with only what the video player accepts: the MP4 demuxer, H.264 / MPEG-4 video and
  # AAC / MP3 audio, local files, the scaler and resampler; no assembly, no threads.
  echo "   ffmpeg"
  (cd "$(src ffmpeg)" && emconfigure ./configure --prefix="$prefix" --enable-cross-compile --target-os=none \
    --arch=x86_32 --cpu=generic --cc=emcc --cxx=em++ --ar=emar --ranlib=emranlib --nm=llvm-nm-14 \
    --disable-asm --disable-inline-asm --disable-x86asm --disable-pthreads --disable-w32threads \
    --disable-os2threads --disable-programs --disable-doc --disable-debug --disable-stripping \
    --disable-runtime-cpudetect --disable-autodetect --disable-network --disable-everything \
    --enable-decoder=h264,mpeg4,aac,mp3,mp3float --enable-demuxer=mov \
    --enable-parser=h264,mpeg4video,aac,mpegaudio --enable-protocol=file --enable-swscale \
    --enable-swresample --disable-avdevice --disable-avfilter --disable-postproc --extra-cflags="$cflags" &&
    emmake make -j "$jobs" && emmake make install) >"$work/ffmpeg.log" 2>&1 ||
    { tail -40 "$work/ffmpeg.log" >&2; return 1; }
  # Dear ImGui ships no build of its own for this: its core and SDL back-ends, as Debian lays
  # them out (include/imgui and its backends folder).
  echo "   imgui"
  local im
  im=$(src imgui)
  mkdir -p "$prefix/include/imgui/backends" "$work/build-imgui"
  cp "$im"/*.h "$prefix/include/imgui/"
  cp "$im"/backends/imgui_impl_sdl.h "$im"/backends/imgui_impl_sdlrenderer.h "$prefix/include/imgui/backends/"
  cp "$im"/backends/imgui_impl_sdl.h "$im"/backends/imgui_impl_sdlrenderer.h "$prefix/include/imgui/"
  local objs=()
  for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp backends/imgui_impl_sdl.cpp \
    backends/imgui_impl_sdlrenderer.cpp; do
    local o=$work/build-imgui/$(basename "$f" .cpp).o
    em++ $cflags -std=c++17 -I"$im" -I"$prefix/include/SDL2" -c "$im/$f" -o "$o"
    objs+=("$o")
  done
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
}
# --- end of recipe -------------------------------------------------------------------------------

# One library build at a time: builds side by side share the cache (and clear its leftovers).
exec 9>"$cache/.lock"
flock 9
if [ ! -f "$deps/complete" ]; then
  echo "== web: building the libraries from Debian's sources into $deps (once)"
  start=$(date +%s)
  rm -rf "$cache"/work.* # what an interrupted build left
  work=$(mktemp -d "$cache/work.XXXXXX")
  # Built in place (the prefix is written into the libraries' CMake files); "complete" is
  # written last, so an interrupted build is started again from scratch.
  rm -rf "$deps"
  mkdir -p "$deps"
  (build_deps "$work" "$deps")
  echo "$key" >"$deps/versions"
  touch "$deps/complete"
  rm -rf "$work"
  echo "== web: libraries built in $(($(date +%s) - start)) s"
fi
[ "${1:-}" = "--deps-only" ] && exit 0

echo "== web: building the game"
emcmake cmake -S "$root" -B "$root/build/web-obj" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCORVEL_WEB_DEPS="$deps" -DCORVEL_BUILD_TESTS=OFF -DCORVEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/web-obj" -j "$jobs" --target corvel-yard-web corvel-kit-example-web
mkdir -p "$root/build/web"
cp -r "$root"/build/web-obj/web/. "$root/build/web/"
echo "== web: the page is in build/web/ (serve it: corvel-devserver --web build/web)"
