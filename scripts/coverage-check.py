#!/usr/bin/env python3
"""How many real file names the built database can explain.

First prints the builder's report of the database (`kxsbuild --report`):
the rows that name a format, that say how to open the file, that link the
official page of the free program they name, our own share, and how much of
the list of common extensions (data/common) is hand-written. Then walks corpora of file names and reports, for the files whose name has an
extension (the text after the last dot; names without a dot, or ending in
one, are counted apart), the share whose extension the database knows, next
to the same share for shared-mime-info alone and for mime-db alone.

Corpora:
  * the regular files under the given folders of this machine (default
    /usr /etc /opt /var/lib/dpkg);
  * with --deb NAME (repeatable), the file names inside Debian packages,
    fetched with `apt-get download` and listed with `dpkg-deb -c`, not
    installed: wine's and MinGW's packages give a Windows-like corpus.

Usage:
  scripts/coverage-check.py [--db build/bin/data.kxs] [--kxsbuild build/data/kxsbuild]
                            [--deb wine64 ...] [FOLDER ...]
"""

import argparse
import collections
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def database_keys(path):
    with sqlite3.connect("file:%s?mode=ro" % path, uri=True) as db:
        return {row[0].lower() for row in db.execute('SELECT "扩展名" FROM "扩展名"')}


def shared_mime_info_keys(path):
    ns = "{http://www.freedesktop.org/standards/shared-mime-info}"
    keys = set()
    for glob in ET.parse(path).getroot().iter(ns + "glob"):
        m = re.match(r"^\*\.([^.*?\[\]]+)$", glob.get("pattern", ""))
        if m:
            keys.add(m.group(1).lower())
    return keys


def fact_keys(table):
    with open(table, encoding="utf-8") as f:
        next(f)
        return {line.split("\t", 1)[0] for line in f if line.strip()}


def extension(name):
    dot = name.rfind(".")
    if dot < 0 or dot == len(name) - 1:
        return None
    return name[dot + 1:].lower()


def walk(folders):
    for folder in folders:
        for dirpath, dirnames, filenames in os.walk(folder):
            for name in filenames:
                path = os.path.join(dirpath, name)
                if os.path.isfile(path) and not os.path.islink(path):
                    yield name


def deb_names(packages):
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o777)  # apt-get download writes as the _apt user
        subprocess.run(["apt-get", "download", *packages], cwd=work, check=True,
                       stdout=subprocess.DEVNULL)
        for deb in sorted(os.listdir(work)):
            listing = subprocess.run(["dpkg-deb", "-c", os.path.join(work, deb)], check=True,
                                     capture_output=True, text=True).stdout
            for line in listing.splitlines():
                if line.startswith("-"):  # regular files only
                    yield os.path.basename(line.split(None, 5)[5])


def measure(title, names, known):
    files = 0
    without = 0
    hits = collections.Counter()
    counts = collections.Counter()
    for name in names:
        files += 1
        ext = extension(name)
        if ext is None:
            without += 1
            continue
        counts[ext] += 1
        for label, keys in known.items():
            if ext in keys:
                hits[label] += 1
    with_ext = files - without
    print("%s: %d files, %d without an extension, %d with one (%d distinct extensions)"
          % (title, files, without, with_ext, len(counts)))
    for label, keys in known.items():
        distinct = sum(1 for e in counts if e in keys)
        print("  %-18s knows %6.2f%% of the files with an extension, %6.2f%% of their distinct extensions"
              % (label, 100.0 * hits[label] / max(with_ext, 1), 100.0 * distinct / max(len(counts), 1)))
    unknown = [(n, e) for e, n in counts.items() if e not in known["database"]]
    unknown.sort(key=lambda t: (-t[0], t[1]))
    print("  most common extensions the database does not know: "
          + ", ".join("%s (%d)" % (e, n) for n, e in unknown[:25]))


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--db", default=os.path.join(ROOT, "build/bin/data.kxs"))
    p.add_argument("--smi-xml", default="/usr/share/mime/packages/freedesktop.org.xml")
    p.add_argument("--mime-db", default=os.path.join(ROOT, "data/facts/mime-db.tsv"),
                   help="the mime-db fact table")
    p.add_argument("--kxsbuild", default=os.path.join(ROOT, "build/data/kxsbuild"),
                   help="the builder, which reports what the database holds")
    p.add_argument("--deb", action="append", default=[], help="a Debian package whose file names to add")
    p.add_argument("folders", nargs="*", default=["/usr", "/etc", "/opt", "/var/lib/dpkg"])
    args = p.parse_args()

    if os.path.exists(args.kxsbuild):
        report = [args.kxsbuild, "--report", args.db]
        if os.path.isdir(os.path.join(ROOT, "data/common")):
            report += ["--common", os.path.join(ROOT, "data/common")]
        print(subprocess.run(report, check=True, capture_output=True, text=True).stdout, end="")
    else:
        print("(no %s: build it for the report of the rows)" % args.kxsbuild)
    known = {
        "database": database_keys(args.db),
        "shared-mime-info": shared_mime_info_keys(args.smi_xml),
        "mime-db": fact_keys(args.mime_db),
    }
    print("keys: database %d, shared-mime-info %d, mime-db %d"
          % (len(known["database"]), len(known["shared-mime-info"]), len(known["mime-db"])))
    measure("this machine (%s)" % " ".join(args.folders), walk(args.folders), known)
    if args.deb:
        measure("Debian packages (%s)" % " ".join(args.deb), deb_names(args.deb), known)
    return 0


if __name__ == "__main__":
    sys.exit(main())
