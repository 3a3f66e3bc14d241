"""libretro core info: system names, makers and supported extensions."""

import glob
import os
import re

from common import clean, key_of


def libretro(info_dir):
    generic = {"game engine", "various", ""}
    rows = []
    for path in sorted(glob.glob(os.path.join(info_dir, "*.info"))):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()

        def field(key):
            m = re.search(r'^%s\s*=\s*"([^"]*)"' % key, text, re.M)
            return clean(m.group(1)) if m else ""

        system = field("systemname")
        if system.lower() in generic:
            # A game engine core: name it by the engine, from its display name.
            system = clean(re.sub(r"\s*\(.*$", "", field("display_name")))
            if not system or system.lower() in generic:
                continue
            engine = True
        else:
            engine = False
        maker = field("manufacturer")
        for e in field("supported_extensions").split("|"):
            ext = key_of(e)
            if not ext or (engine and ext.isdigit()):
                continue
            rows.append((ext, system, "", "game", maker if maker.lower() not in generic else ""))
    return rows
