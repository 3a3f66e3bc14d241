"""What the icon themes share: an icon name to a category or a related program."""

import re

from common import key_of

# Icon themes: which icon an editor shows for an extension. A generic icon
# gives a category; any other names the program or language the files
# belong to ("related").
ICON_CATEGORIES = {
    "image": "image", "svg": "image", "audio": "audio", "video": "video", "font": "font", "zip": "archive",
    "zip2": "archive", "database": "database", "db": "database", "document": "document", "pdf": "document",
    "word": "document", "powerpoint": "presentation", "excel": "spreadsheet", "table": "spreadsheet",
    "settings": "config", "config": "config", "console": "code", "shell": "code", "key": "certificate",
    "cert": "certificate", "certificate": "certificate", "email": "email", "log": "text", "text": "text",
    "xml": "markup", "json": "textdata", "yaml": "textdata", "toml": "textdata", "markdown": "markup",
    "html": "web", "3d": "model3d", "subtitles": "subtitle", "exe": "executable", "dll": "library",
    "disc": "diskimage", "iso": "diskimage", "binary": "data", "shader": "code", "assembly": "code",
    "tex": "markup", "outlook": "email", "textdata": "textdata",
}


def icon_name(icon):
    words = [w for w in re.split(r"[-_]", icon) if w and w not in ("light", "dark", "misc", "file", "type", "svg")]
    return " ".join(w[:1].upper() + w[1:] for w in words)


def icon_rows(mapping):
    rows = []
    for e, icon in mapping:
        ext = key_of(e)
        if not ext:
            continue
        icon = re.sub(r"^file_type_(light_)?|\.svg$", "", icon)
        if icon in ICON_CATEGORIES:
            rows.append((ext, "", "", ICON_CATEGORIES[icon], ""))
        elif icon_name(icon):
            rows.append((ext, icon_name(icon), "", "related", ""))
    return rows
