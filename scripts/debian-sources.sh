# Sourced by the scripts that build libraries from Debian's own source packages (apt-get
# source): an apt configuration of their own, in a cache folder, that lists the system's
# Debian entries as deb-src, so the system's apt configuration is never touched.
#   debian_apt_setup FOLDER     makes the configuration in FOLDER, sets debian_apt_opts (the
#                               options every apt-get and apt-cache call then takes) and reads
#                               the source lists when they are missing or a day old
#   debian_source_version NAME  the newest source version apt knows of a package

debian_apt_setup() {
  local dir=$1
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/archives/partial"
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -e "$f" ] || continue
      grep -q "debian" "$f" || continue
      sed 's/^Types:.*/Types: deb-src/' "$f"
      echo
    done
  } >"$dir/sources.list.d/debian-src.sources.new"
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb[[:space:]].*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      >"$dir/sources.list.d/debian-src.list.new" || true
    mv "$dir/sources.list.d/debian-src.list.new" "$dir/sources.list.d/debian-src.list"
  fi
  mv "$dir/sources.list.d/debian-src.sources.new" "$dir/sources.list.d/debian-src.sources"
  debian_apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$dir/sources.list.d"
    -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir" -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root" -q)
  # The versions are cache keys: a day-old list is read again.
  if [ -z "$(find "$dir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 2>/dev/null | head -1)" ]; then
    echo "== reading Debian's source lists" >&2
    apt-get "${debian_apt_opts[@]}" update >/dev/null
  fi
}

debian_source_version() {
  apt-cache "${debian_apt_opts[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}
