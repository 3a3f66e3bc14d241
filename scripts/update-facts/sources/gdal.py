"""GDAL: raster and vector driver long names, extensions and MIME types."""

import re
import subprocess

from common import clean, key_of


def gdal():
    rows = []
    for tool in ("gdalinfo", "ogrinfo"):
        listing = subprocess.run([tool, "--formats"], capture_output=True, text=True).stdout
        for line in listing.splitlines():
            m = re.match(r"^\s+(\S+) -", line)
            if not m:
                continue
            text = subprocess.run([tool, "--format", m.group(1)], capture_output=True, text=True).stdout
            name = re.search(r"^\s*Long Name: (.*)$", text, re.M)
            exts = re.search(r"^\s*Extensions?: (.*)$", text, re.M)
            mime = re.search(r"^\s*Mime Type: (.*)$", text, re.M)
            if not name or not exts:
                continue
            for e in exts.group(1).split():
                ext = key_of(e)
                if ext:
                    rows.append((ext, clean(name.group(1)), mime.group(1).strip() if mime else "", "gis", ""))
    return rows
