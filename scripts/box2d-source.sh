#!/usr/bin/env bash
# Prints the folder of the Box2D source the engine is built from: Debian's source package
# (apt-get source) with cmake/box2d-timer.patch applied, so its profiling timer reads no
# clock. Fetched and patched once into a per-user cache folder keyed by the package's version
# and the patch; the build's configure step runs this (cmake/Box2D.cmake).
#   CORVEL_SOURCES_CACHE   the cache folder (default: $XDG_CACHE_HOME/corvel-yard/sources,
#                          ~/.cache/...)
# scripts/box2d-source.sh
source "$(dirname "${BASH_SOURCE[0]}")/help.sh" "$@"
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
require apt-get dpkg-source patch flock
source "$root/scripts/debian-sources.sh"

cache=${CORVEL_SOURCES_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/corvel-yard/sources}
mkdir -p "$cache"
# One fetch at a time: builds side by side share the cache.
exec 9>"$cache/.lock"
flock 9
debian_apt_setup "$cache/apt"
version=$(debian_source_version box2d)
[ -n "$version" ] || { echo "box2d-source: Debian's source lists have no box2d" >&2; exit 1; }
patch=$root/cmake/box2d-timer.patch
dir=$cache/box2d-$version-$(sha256sum <"$patch" | cut -c1-12)
if [ ! -f "$dir/.complete" ]; then
  echo "== fetching Box2D $version from Debian's sources" >&2
  rm -rf "$cache"/work.* # what an interrupted fetch left
  work=$(mktemp -d "$cache/work.XXXXXX")
  (cd "$work" && apt-get "${debian_apt_opts[@]}" source "box2d=$version") >"$work/fetch.log" 2>&1 ||
    { cat "$work/fetch.log" >&2; rm -rf "$work"; exit 1; }
  src=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name 'box2d-[0-9]*' -print -quit)
  patch -d "$src" -p1 --quiet --forward <"$patch"
  touch "$src/.complete" # last: an interrupted fetch is started again
  rm -rf "$dir"
  mv -T "$src" "$dir"
  rm -rf "$work"
fi
echo "$dir"
