"""MAME: software media extensions of the emulated systems."""

import re
import subprocess

from common import clean, key_of


def mame(binary):
    """The software media of MAME's emulated systems: for each extension the
    kind of media most systems load from it, named after the system when few
    systems use it."""
    media = {
        "cartridge": ("cartridge", "game"), "floppydisk": ("floppy disk image", "diskimage"),
        "cassette": ("cassette tape image", "diskimage"), "harddisk": ("hard disk image", "diskimage"),
        "cdrom": ("CD-ROM image", "diskimage"), "quickload": ("quickload program", "game"),
        "snapshot": ("snapshot", "game"), "memcard": ("memory card image", "game"),
    }
    full = subprocess.run([binary, "-listfull"], check=True, capture_output=True, text=True).stdout
    names = dict(re.findall(r'^(\S+)\s+"(.*)"$', full, re.M))
    listing = subprocess.run([binary, "-listmedia"], check=True, capture_output=True, text=True).stdout
    uses = {}  # ext -> media -> sorted systems
    for line in listing.splitlines()[2:]:
        m = re.match(r"^(\S+)\s+(\S+)\s+\((\S+)\)\s+(.*)$", line)
        if not m:
            continue
        kind = re.sub(r"\d+$", "", m.group(2))
        for e in m.group(4).split():
            ext = key_of(e)
            if ext:
                uses.setdefault(ext, {}).setdefault(kind, set()).add(m.group(1))
    rows = []
    for ext, kinds in uses.items():
        kind, systems = sorted(kinds.items(), key=lambda kv: (-len(kv[1]), kv[0]))[0]
        word, category = media.get(kind, ("media image", "diskimage"))
        if len(systems) <= 3:
            system = clean(re.sub(r"\s*\(.*$", "", names.get(sorted(systems)[0], "")))
            name = "%s %s" % (system, word) if system else "Emulator " + word
        else:
            name = "Emulator " + word
        rows.append((ext, name, "", category, ""))
    return rows
