"""file / libmagic: the !:ext annotations of the compiled magic file."""

import re
import struct

from common import clean, key_of, category_from


def libmagic(mgc_path):
    """The !:ext annotations of the compiled magic file, with the description
    of the test they belong to (up to its first comma or number field)."""
    with open(mgc_path, "rb") as f:
        data = f.read()
    size = 376  # struct magic of file 5.x
    magic, version = struct.unpack("<II", data[:8])
    if magic != 0xF11E041C or version != 18 or len(data) % size:
        raise SystemExit("%s: unknown magic file layout (version %d)" % (mgc_path, version))

    def cstr(b):
        return b.split(b"\0", 1)[0].decode("latin-1")

    chain = {}
    rows = []
    for i in range(1, len(data) // size):
        e = data[i * size:(i + 1) * size]
        level = struct.unpack("<H", e[:2])[0]
        desc, mime, ext = cstr(e[160:224]), cstr(e[224:304]), cstr(e[312:376])
        chain[level] = (desc, mime)
        for k in [k for k in chain if k > level]:
            del chain[k]
        if not ext:
            continue
        text = ""
        found_mime = ""
        for k in sorted(chain):
            d, m = chain[k]
            found_mime = m or found_mime
            if not d:
                continue
            if d.startswith("\b"):
                text += d[1:]
            else:
                text += (" " if text else "") + d
        name = re.split(r",|%|\\| - |\bversion\b|\(|\[|:", text)[0]
        name = clean(name)
        if len(name) < 3 or not re.search(r"[A-Za-z]{2}", name):
            continue
        for e2 in ext.split("/"):
            k2 = key_of(e2)
            if k2:
                rows.append((k2, name, found_mime, category_from(found_mime, name), ""))
    return rows
