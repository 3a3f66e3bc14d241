"""Debian's media-types (/etc/mime.types): MIME types and extensions."""


from common import key_of, category_from


def media_types(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split("#", 1)[0].split()
            for e in fields[1:]:
                ext = key_of(e)
                if ext:
                    rows.append((ext, "", fields[0], category_from(fields[0]), ""))
    return rows
