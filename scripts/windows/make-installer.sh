#!/usr/bin/env bash
# Makes the Windows installer from a program folder with Debian's NSIS.
#   scripts/windows/make-installer.sh PROGRAM_DIR VERSION ICON OUTFILE
# The installer installs exactly the files of PROGRAM_DIR; the lists of
# files to install and to remove are written here from the folder itself.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program_dir="$(realpath "$1")"
version="$2"
icon="$(realpath "$3")"
outfile="$(realpath -m "$4")"
work="$(mktemp -d "${TMPDIR:-/tmp}/tavrel-nsis.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# NSIS reads the includes as UTF-8 when they start with a byte-order mark.
bom=$'\xef\xbb\xbf'
{
  printf '%s' "$bom"
  (cd "$program_dir" && find . -type d | LC_ALL=C sort) | while IFS= read -r d; do
    rel="${d#./}"
    win="${rel//\//\\}"
    if [ "$d" = . ]; then echo "SetOutPath \"\$INSTDIR\""; else echo "SetOutPath \"\$INSTDIR\\$win\""; fi
    (cd "$program_dir/$d" && find . -maxdepth 1 -type f | LC_ALL=C sort) | while IFS= read -r f; do
      echo "File \"$program_dir/${rel:+$rel/}${f#./}\""
    done
  done
} >"$work/files.nsh"
{
  printf '%s' "$bom"
  (cd "$program_dir" && find . -type f ! -path ./程序配置.kxp | LC_ALL=C sort) | while IFS= read -r f; do
    rel="${f#./}"
    echo "Delete \"\$INSTDIR\\${rel//\//\\}\""
  done
  # Folders deepest first; RMDir leaves a folder that still holds files.
  (cd "$program_dir" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while IFS= read -r d; do
    rel="${d#./}"
    echo "RMDir \"\$INSTDIR\\${rel//\//\\}\""
  done
} >"$work/unfiles.nsh"

for f in "$work"/*.nsh; do
  if grep -q '"' <(sed 's/^[A-Za-z]* "//; s/"$//' "$f" | tail -n +2); then
    echo "make-installer.sh: a file name in $program_dir holds a double quote" >&2
    exit 1
  fi
done

makensis -V2 -INPUTCHARSET UTF8 \
  -DVERSION="$version" -DPUBLISHER="Tavrel" -DOUTFILE="$outfile" -DICON="$icon" \
  -DFILES="$work/files.nsh" -DUNFILES="$work/unfiles.nsh" \
  "$ROOT/packaging/windows/tavrel.nsi" >&2
echo "$outfile"
