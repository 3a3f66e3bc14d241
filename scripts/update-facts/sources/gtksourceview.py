"""GtkSourceView language definitions (.lang files): names, sections and globs."""

import glob
import os
import re

from common import clean, key_of, language_category, expand_glob


def gtksourceview(data_dir):
    """Reads every .lang file below GtkSourceView's data folder."""
    sections = {"Source": "code", "Script": "code", "Scientific": "code", "Markup": "markup", "Other": "textdata"}
    rows = []
    for path in sorted(glob.glob(os.path.join(data_dir, "**", "*.lang"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        lang = re.search(r"<language\b([^>]*)>", text)
        if not lang:
            continue
        attrs = dict(re.findall(r'(\w+)="([^"]*)"', lang.group(1)))
        if attrs.get("hidden") == "true":
            continue
        name = clean(attrs.get("_name") or attrs.get("name") or "")
        section = attrs.get("_section") or attrs.get("section") or "Other"
        category = sections.get(section, "textdata")
        if category != "markup":
            category = language_category(name, category)
            if category == "text":
                category = "textdata"
        globs = re.search(r'<property name="globs">([^<]*)</property>', text)
        if not globs or not name:
            continue
        for pattern in globs.group(1).split(";"):
            for e in expand_glob(pattern.strip()):
                ext = key_of(e)
                if ext:
                    rows.append((ext, name, "", category, ""))
    return rows
