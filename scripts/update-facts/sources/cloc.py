"""cloc: languages by extension."""

import re

from common import clean, key_of, language_category


def cloc(script):
    """cloc's table of languages by extension (a Perl hash in the script)."""
    with open(script, encoding="utf-8", errors="replace") as f:
        text = f.read()
    start = text.index("%{$rh_Language_by_Extension} = (")
    block = text[start:text.index(");", start)]
    rows = []
    for e, language in re.findall(r"^\s*'([^']+)'\s*=>\s*'([^']+)'", block, re.M):
        ext = key_of(e)
        # Whole file names cloc also keys here ("Berksfile", "Podfile") are
        # no extensions.
        if ext and not (ext.endswith("file") and len(ext) > 6):
            rows.append((ext, clean(language), "", language_category(language, "code"), ""))
    return rows
