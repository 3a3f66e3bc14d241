"""Universal Ctags: languages and their extension maps."""

import subprocess

from common import key_of, language_category, expand_glob


def ctags(binary):
    out = subprocess.run([binary, "--list-maps"], check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        fields = line.split()
        if not fields or fields[0] == "Unknown":
            continue
        name = fields[0]
        for pattern in fields[1:]:
            for e in expand_glob(pattern):
                ext = key_of(e)
                if ext:
                    rows.append((ext, name, "", language_category(name, "code"), ""))
    return rows
