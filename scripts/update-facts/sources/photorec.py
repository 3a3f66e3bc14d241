"""PhotoRec: the file types it recovers."""

import re
import subprocess

from common import clean, key_of, category_from


def photorec(binary):
    """PhotoRec's table of the file types it recovers: extension and
    description pairs read from the program's file_hint_t records (two
    string pointers, then a size, two flags and a function pointer), which a
    position-independent binary holds as R_X86_64_RELATIVE relocations."""
    with open(binary, "rb") as f:
        data = f.read()
    sections = {}
    out = subprocess.run(["readelf", "-SW", binary], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        m = re.match(r"\s*\[\s*\d+\]\s+(\S+)\s+\S+\s+([0-9a-f]+)\s+([0-9a-f]+)\s+([0-9a-f]+)", line)
        if m:
            sections[m.group(1)] = tuple(int(m.group(i), 16) for i in (2, 3, 4))

    def string_at(address):
        for addr, offset, size in sections.values():
            if addr and addr <= address < addr + size:
                start = offset + address - addr
                return data[start:data.index(b"\0", start)].decode("latin-1")
        return None

    relocations = {}
    out = subprocess.run(["readelf", "-rW", binary], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        m = re.match(r"^([0-9a-f]+)\s+[0-9a-f]+\s+R_X86_64_RELATIVE\s+([0-9a-f]+)", line)
        if m:
            relocations[int(m.group(1), 16)] = int(m.group(2), 16)
    text_addr, _, text_size = sections[".text"]
    rows = []
    for at, target in sorted(relocations.items()):
        check = relocations.get(at + 32)
        if at + 8 not in relocations or check is None or not text_addr <= check < text_addr + text_size:
            continue
        ext, desc = string_at(target), string_at(relocations[at + 8])
        if not ext or not desc or desc != desc.strip() or ext == "custom" or ext.startswith("partition"):
            continue
        ext = key_of(ext)
        name = clean(re.sub(r":\s*\.\S+$", "", desc))
        if ext and name and name.lower() != ext:
            rows.append((ext, name, "", category_from("", name), ""))
    if len(rows) < 100:
        raise SystemExit("%s: only %d file types found; has the record layout changed?" % (binary, len(rows)))
    return rows
