"""highlight: language descriptions and the extension map."""

import glob
import os
import re

from common import clean, key_of, language_category


def highlight(root):
    names = {}
    for path in glob.glob(os.path.join(root, "usr/share/highlight/langDefs/*.lang")):
        with open(path, encoding="utf-8", errors="replace") as f:
            m = re.search(r'^Description\s*=\s*"([^"]*)"', f.read(), re.M)
        if m:
            names[os.path.basename(path)[:-5]] = clean(m.group(1))
    exts = {}
    with open(os.path.join(root, "etc/highlight/filetypes.conf"), encoding="utf-8") as f:
        conf = f.read()
    for m in re.finditer(r'Lang\s*=\s*"([^"]+)"\s*,\s*Extensions\s*=\s*\{([^}]*)\}', conf):
        for e in re.findall(r'"([^"]+)"', m.group(2)):
            exts.setdefault(e, set()).add(m.group(1))
    for lang in names:  # a language file is also read for its own name as extension
        exts.setdefault(lang, set()).add(lang)
    rows = []
    for e, langs in exts.items():
        ext = key_of(e)
        if not ext:
            continue
        for lang in langs:
            name = names.get(lang)
            if name:
                rows.append((ext, name, "", language_category(name, "code"), ""))
    return rows
