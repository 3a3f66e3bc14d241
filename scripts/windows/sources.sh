# Fetches Debian source packages without touching the system's apt setup:
# a private sources list with deb-src entries, and private lists and cache
# folders, all under $TAVREL_CACHE/apt. Sourced, not run.

TAVREL_CACHE="${TAVREL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tavrel}"

private_apt() {
  local dir="$TAVREL_CACHE/apt"
  apt-get \
    -o Dir::Etc::SourceList="$dir/sources.list" \
    -o Dir::Etc::SourceParts="$dir/sources.list.d" \
    -o Dir::State::Lists="$dir/lists" \
    -o Dir::Cache="$dir/cache" \
    -o Dir::Cache::archives="$dir/cache/archives" \
    -o APT::Sandbox::User="$(id -un)" \
    "$@"
}

# Writes the private sources list (the suites of Debian 12 the system's own
# list names) and reads its indexes, once per run.
private_apt_update() {
  local dir="$TAVREL_CACHE/apt"
  [ -n "${TAVREL_APT_UPDATED:-}" ] && return 0
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  cat >"$dir/sources.list" <<LIST
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
LIST
  private_apt update -qq
  TAVREL_APT_UPDATED=1
}

# fetch_source PACKAGE VERSION DEST: unpacks the source package PACKAGE at
# exactly VERSION (a Debian version) into DEST, unless it is already there.
fetch_source() {
  local package="$1" version="$2" dest="$3"
  if [ -f "$dest/.tavrel-unpacked" ]; then return 0; fi
  private_apt_update
  local work="$dest.fetch"
  rm -rf "$work" "$dest"
  mkdir -p "$work"
  (cd "$work" && private_apt source -qq "$package=$version" >/dev/null)
  local unpacked
  unpacked="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1)"
  [ -n "$unpacked" ] || { echo "apt-get source $package=$version unpacked nothing" >&2; return 1; }
  local got
  got="$(cd "$unpacked" && dpkg-parsechangelog -S Version)"
  if [ "$got" != "$version" ]; then
    echo "Fetched $package $got, but $version is needed" >&2
    return 1
  fi
  mv "$unpacked" "$dest"
  rm -rf "$work"
  touch "$dest/.tavrel-unpacked"
}

# finished_build PREFIX WANTED: whether PREFIX holds a finished build of
# WANTED (a line naming the source version and the build options), as the
# stamp that finish_build wrote last says.
finished_build() {
  [ -f "$1/.tavrel-complete" ] && [ "$(cat "$1/.tavrel-complete")" = "$2" ]
}

# finish_build PREFIX WANTED: marks PREFIX as a finished build of WANTED.
finish_build() {
  echo "$2" >"$1/.tavrel-complete"
}

# host_version PACKAGE: the Debian version of an installed package.
host_version() {
  dpkg-query -W -f='${Version}' "$1"
}
