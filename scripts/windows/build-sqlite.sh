#!/usr/bin/env bash
# Builds SQLite for 64-bit Windows from Debian's sqlite3 source (the same
# version as the host's libsqlite3-dev): the amalgamation made from the
# source tree, compiled with MinGW-w64 into a static library, installed into
# a cache folder outside the source tree and reused while its stamp matches.
#   scripts/windows/build-sqlite.sh
# Prints the installed prefix (include/sqlite3.h, lib/libsqlite3.a) as its
# last line.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/sources.sh"

host="$(host_version libsqlite3-dev)"
upstream="${host%%-*}"
prefix="${TAVREL_SQLITE_WINDOWS_PREFIX:-$TAVREL_CACHE/sqlite-$upstream-mingw}"
cc=x86_64-w64-mingw32-gcc-posix
flags=(-O2)
wanted="sqlite3 $host; $cc ${flags[*]}"

if finished_build "$prefix" "$wanted"; then
  echo "$prefix"
  exit 0
fi

src="$TAVREL_CACHE/src/sqlite3-$host"
build="$TAVREL_CACHE/build/sqlite3-$host"
fetch_source sqlite3 "$host" "$src" >&2

echo "Building SQLite $upstream for Windows into $prefix" >&2
rm -rf "$prefix" "$build"
mkdir -p "$build" "$prefix/include" "$prefix/lib"
{
  # The amalgamation is the same for every platform: the source tree's own
  # configure and make (with tclsh) write it for the host.
  (cd "$build" && "$src/configure" --disable-tcl && make sqlite3.c)
  "$cc" "${flags[@]}" -c "$build/sqlite3.c" -o "$build/sqlite3.o"
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
} >"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; echo "SQLite build failed; log: $build.log" >&2; exit 1; }
finish_build "$prefix" "$wanted"
rm -rf "$build"
echo "$prefix"
