"""mime-types-data (Ruby): MIME types, extensions and friendly names."""

import json

from common import clean, key_of, category_from


def ruby_mime_types(types_json):
    rows = []
    with open(types_json, encoding="utf-8") as f:
        entries = json.load(f)
    for entry in entries:
        if entry.get("obsolete"):
            continue
        mime = entry["content-type"]
        name = clean(entry.get("friendly", {}).get("en", ""))
        for e in entry.get("extensions", []):
            ext = key_of(e)
            if ext:
                rows.append((ext, name, mime, category_from(mime, name), ""))
    return rows
