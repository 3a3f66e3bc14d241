#!/usr/bin/env bash
# Regenerates the fact tables data/facts/*.tsv in one command.
#
# Installs the Debian packages whose programs it runs, unpacks the data-only
# Debian packages and the npm modules into a temporary folder (nothing of
# them is installed system-wide), then runs scripts/update-facts/ (one Python module per data set) on them.
# The build never runs this: it reads the committed tables.
#
# Needs root for apt-get (or the packages below already installed), npm, and
# the network of Debian's archive and the npm registry.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# npm modules, pinned so that a rerun gives the same tables; raise a pin to
# take a newer data set.
NPM_MODULES=(mime-db@1.54.0 linguist-languages@9.6.0 material-icon-theme@5.40.0 vscode-icons-js@11.6.1 file-icons-js@1.1.0)
# Debian packages whose programs or Python modules are run.
RUN_PACKAGES=(shared-mime-info libmagic-mgc python3-pygments perl binutils ffmpeg gdal-bin openbabel assimp-utils mame)
# Debian packages only read: unpacked, not installed.
DATA_PACKAGES=(ruby-mime-types-data libimage-exiftool-perl highlight-common libgtksourceview-5-common
               universal-ctags vim-runtime neovim-runtime libretro-core-info media-types testdisk
               python3-puremagic cloc libreoffice-common libreoffice-core libreoffice-writer
               libreoffice-calc libreoffice-impress libreoffice-draw libreoffice-math)

for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "update-facts: $tool is needed (Node.js with npm)" >&2; exit 1; }
done

missing=()
for p in "${RUN_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/debs" "$work/root" "$work/npm"
# apt-get download writes into the current folder as the _apt user.
chmod 777 "$work/debs"
(cd "$work/debs" && apt-get download "${DATA_PACKAGES[@]}")
for deb in "$work"/debs/*.deb; do
  case "$(basename "$deb")" in
    # Of LibreOffice only its type detection configuration is read.
    libreoffice-*) dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$work/root" --wildcards './usr/lib/libreoffice/share/.registry/*.xcd' 2>/dev/null || true ;;
    *) dpkg-deb -x "$deb" "$work/root" ;;
  esac
done
(cd "$work/npm" && for m in "${NPM_MODULES[@]}"; do npm pack --silent "$m" >/dev/null; done)
for tgz in "$work"/npm/*.tgz; do
  name="$(basename "$tgz" .tgz)"
  mkdir -p "$work/npm/$name" && tar -xzf "$tgz" -C "$work/npm/$name"
done

# Which version of each data set was read, for data/facts/versions.tsv.
version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true; }
debversion() { dpkg-deb -f "$(ls "$work"/debs/"$1"_*.deb)" Version; }
{
  printf 'shared-mime-info\t%s\n' "$(version shared-mime-info)"
  printf 'exiftool\t%s\n' "$(debversion libimage-exiftool-perl)"
  printf 'linguist\t%s\n' "${NPM_MODULES[1]#*@}"
  printf 'mime-db\t%s\n' "${NPM_MODULES[0]#*@}"
  printf 'mime-types-data\t%s\n' "$(debversion ruby-mime-types-data)"
  printf 'media-types\t%s\n' "$(debversion media-types)"
  printf 'pygments\t%s\n' "$(version python3-pygments)"
  printf 'gtksourceview\t%s\n' "$(debversion libgtksourceview-5-common)"
  printf 'highlight\t%s\n' "$(debversion highlight-common)"
  printf 'universal-ctags\t%s\n' "$(debversion universal-ctags)"
  printf 'vim\tvim-runtime %s, neovim-runtime %s\n' "$(debversion vim-runtime)" "$(debversion neovim-runtime)"
  printf 'libmagic\t%s\n' "$(version libmagic-mgc)"
  printf 'ffmpeg\t%s\n' "$(version ffmpeg)"
  printf 'gdal\t%s\n' "$(version gdal-bin)"
  printf 'openbabel\t%s\n' "$(version openbabel)"
  printf 'assimp\t%s\n' "$(version assimp-utils)"
  printf 'libretro\t%s\n' "$(debversion libretro-core-info)"
  printf 'photorec\t%s\n' "$(debversion testdisk)"
  printf 'libreoffice\t%s\n' "$(debversion libreoffice-core)"
  printf 'puremagic\t%s\n' "$(debversion python3-puremagic)"
  printf 'cloc\t%s\n' "$(debversion cloc)"
  printf 'mame\t%s\n' "$(version mame)"
  printf 'material-icon-theme\t%s\n' "${NPM_MODULES[2]#*@}"
  printf 'vscode-icons\t%s\n' "${NPM_MODULES[3]#*@}"
  printf 'file-icons\t%s\n' "${NPM_MODULES[4]#*@}"
} >"$work/versions.tsv"

# Debian's Python, which has python3-pygments.
/usr/bin/python3 "$ROOT/scripts/update-facts" \
  --out "$ROOT/data/facts" \
  --smi-xml /usr/share/mime/packages/freedesktop.org.xml \
  --mime-db "$work/npm/mime-db-${NPM_MODULES[0]#*@}/package" \
  --linguist "$work/npm/linguist-languages-${NPM_MODULES[1]#*@}/package" \
  --material-icons "$work/npm/material-icon-theme-${NPM_MODULES[2]#*@}/package" \
  --vscode-icons "$work/npm/vscode-icons-js-${NPM_MODULES[3]#*@}/package" \
  --file-icons "$work/npm/file-icons-js-${NPM_MODULES[4]#*@}/package" \
  --media-types "$work/root/etc/mime.types" \
  --debs "$work/root" \
  --magic /usr/lib/file/magic.mgc \
  --versions "$work/versions.tsv"
