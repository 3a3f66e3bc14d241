"""mime-db (npm): MIME types and their extensions."""

import json

from common import key_of, category_from


def mime_db(db_json):
    rows = []
    with open(db_json, encoding="utf-8") as f:
        db = json.load(f)
    for mime, entry in db.items():
        for e in entry.get("extensions", []):
            ext = key_of(e)
            if ext:
                rows.append((ext, "", mime, category_from(mime), ""))
    return rows
