"""libretro core info: system names, makers and supported extensions."""

import glob
import os
import re

from common import clean, key_of


# Cores of these kinds load games: emulators, game engines, game ports.
# Media players, music players, image viewers and the like also list
# extensions (mkv, mp3, png), but those files are no games.
GAME_CORES = {"emulator", "game engine", "game", "computer"}


def libretro(info_dir):
    generic = {"game engine", "various", ""}
    rows = []
    for path in sorted(glob.glob(os.path.join(info_dir, "*.info"))):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()

        def field(key):
            m = re.search(r'^%s\s*=\s*"([^"]*)"' % key, text, re.M)
            return clean(m.group(1)) if m else ""

        if field("categories").lower() not in GAME_CORES:
            continue
        system = field("systemname")
        if system.lower() in generic:
            # A game engine core: name it by the engine, from its display name.
            system = clean(re.sub(r"\s*\(.*$", "", field("display_name")))
            if not system or system.lower() in generic:
                continue
            engine = True
        else:
            engine = False
        # An engine runs the games of many makers: the maker a core names
        # ("LucasArts" for ScummVM) is true of few of its files.
        maker = "" if engine else field("manufacturer")
        for e in field("supported_extensions").split("|"):
            ext = key_of(e)
            if not ext or (engine and ext.isdigit()):
                continue
            rows.append((ext, system, "", "game", maker if maker.lower() not in generic else ""))
    return rows
