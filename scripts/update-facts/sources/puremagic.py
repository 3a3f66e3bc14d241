"""puremagic: the signature table's extensions, MIME types and names."""

import json

from common import clean, key_of, category_from


def puremagic(json_path):
    """puremagic's signature table: extension, MIME type and name."""
    with open(json_path, encoding="utf-8") as f:
        data = json.load(f)
    entries = list(data.get("extension_only", [])) + list(data.get("headers", [])) + list(data.get("footers", []))
    for group in (data.get("multi-part", {}) or {}).values():
        entries += group
    rows = []
    for entry in entries:
        if not isinstance(entry, list) or len(entry) < 5:
            continue
        ext, mime, name = entry[2], entry[3], entry[4]
        ext = key_of(ext)
        name = clean(name.split("|")[0])
        if ext and name:
            rows.append((ext, name, mime if "/" in mime else "", category_from(mime, name), ""))
    return rows
