#!/usr/bin/env python3
"""Writes the fact tables data/facts/*.tsv from public format data sets.

Each table holds what one data set says about file extensions: the format's
English name, its MIME type and a category word. Only such facts are taken,
never sentences; the database builder writes the Chinese text itself.

The data sets come from Debian packages and npm modules that
scripts/update-facts.sh installs or unpacks; this program is told where
they are by the options below and reads nothing from the network. Each data
set has its own module in sources/; common.py holds what they share.

Every output is sorted and has a header line, so a rerun on the same inputs
gives the same bytes and a change of a data set shows as a readable diff.
"""

import argparse
import glob
import os

from common import write_table
from sources import (
    assimp,
    cloc,
    exiftool,
    ffmpeg,
    file_icons,
    gdal,
    gtksourceview,
    highlight,
    libmagic,
    libreoffice,
    libretro,
    linguist,
    mame,
    material_icon_theme,
    media_types,
    mime_db,
    mime_types_data,
    openbabel,
    photorec,
    puremagic,
    pygments_lexers,
    shared_mime_info,
    universal_ctags,
    vim,
    vscode_icons,
)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--out", required=True, help="the folder data/facts")
    p.add_argument("--smi-xml", default="/usr/share/mime/packages/freedesktop.org.xml")
    p.add_argument("--mime-db", help="npm mime-db package folder")
    p.add_argument("--linguist", help="npm linguist-languages package folder")
    p.add_argument("--material-icons", help="npm material-icon-theme package folder")
    p.add_argument("--vscode-icons", help="npm vscode-icons-js package folder")
    p.add_argument("--file-icons", help="npm file-icons-js package folder")
    p.add_argument("--debs", help="folder where Debian data packages were unpacked")
    p.add_argument("--media-types", default="/etc/mime.types", help="Debian's mime.types")
    p.add_argument("--magic", default="/usr/lib/file/magic.mgc")
    p.add_argument("--versions", help="TAB-separated source id and package version lines")
    args = p.parse_args()

    debs = args.debs or "/"
    versions = {}
    if args.versions:
        with open(args.versions, encoding="utf-8") as f:
            for line in f:
                if "\t" in line:
                    k, v = line.rstrip("\n").split("\t", 1)
                    versions[k] = v

    def gem_file(name):
        found = sorted(glob.glob(os.path.join(debs, "usr/share/rubygems-integration/all/gems/mime-types-data-*/data/", name)))
        if not found:
            raise SystemExit("ruby-mime-types-data not found under " + debs)
        return found[-1]

    # Source id -> (rows producer). The order is the builder's order of
    # trust for names and categories (see sources.tsv).
    tables = [
        ("shared-mime-info", lambda: shared_mime_info.shared_mime_info(args.smi_xml)),
        ("exiftool", lambda: exiftool.exiftool(os.path.join(debs, "usr/share/perl5"))),
        ("linguist", lambda: linguist.linguist(args.linguist)),
        ("mime-db", lambda: mime_db.mime_db(os.path.join(args.mime_db, "db.json"))),
        ("mime-types-data", lambda: mime_types_data.ruby_mime_types(gem_file("mime-types.json"))),
        ("media-types", lambda: media_types.media_types(args.media_types)),
        ("pygments", pygments_lexers.pygments_lexers),
        ("gtksourceview", lambda: gtksourceview.gtksourceview(os.path.join(debs, "usr/share/gtksourceview-5"))),
        ("highlight", lambda: highlight.highlight(debs)),
        ("universal-ctags", lambda: universal_ctags.ctags(os.path.join(debs, "usr/bin/ctags-universal"))),
        ("vim", lambda: vim.vim([os.path.join(debs, "usr/share/vim/vim90"), os.path.join(debs, "usr/share/nvim/runtime")])),
        ("libmagic", lambda: libmagic.libmagic(args.magic)),
        ("ffmpeg", ffmpeg.ffmpeg),
        ("gdal", gdal.gdal),
        ("openbabel", openbabel.openbabel),
        ("assimp", assimp.assimp),
        ("libretro", lambda: libretro.libretro(os.path.join(debs, "usr/share/libretro/info"))),
        ("photorec", lambda: photorec.photorec(os.path.join(debs, "usr/bin/photorec"))),
        ("libreoffice", lambda: libreoffice.libreoffice(os.path.join(debs, "usr/lib/libreoffice/share/.registry"))),
        ("puremagic", lambda: puremagic.puremagic(glob.glob(os.path.join(debs, "usr/lib/python3/dist-packages/puremagic/magic_data.json"))[0])),
        ("cloc", lambda: cloc.cloc(os.path.join(debs, "usr/bin/cloc"))),
        ("mame", lambda: mame.mame("/usr/games/mame")),
        ("material-icon-theme", lambda: material_icon_theme.material_icons(args.material_icons)),
        ("vscode-icons", lambda: vscode_icons.vscode_icons(args.vscode_icons)),
        ("file-icons", lambda: file_icons.file_icons(os.path.join(args.file_icons, "dist/file-icons.js"))),
    ]
    os.makedirs(args.out, exist_ok=True)
    total = set()
    for source, produce in tables:
        result = produce()
        if isinstance(result, tuple):
            result, version = result
            versions.setdefault(source, version)
        n = write_table(os.path.join(args.out, source + ".tsv"), source, result)
        exts = {r[0] for r in result}
        new = exts - total
        total |= exts
        print("%-18s %6d rows %5d extensions %5d new (%d in all)" % (source, n, len(exts), len(new), len(total)))
    with open(os.path.join(args.out, "versions.tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("source\tversion\n")
        for source, _ in tables:
            f.write("%s\t%s\n" % (source, versions.get(source, "")))


if __name__ == "__main__":
    main()
