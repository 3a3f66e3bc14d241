"""Assimp: the 3D model extensions it imports."""

import subprocess

from common import key_of, expand_glob


def assimp():
    out = subprocess.run(["assimp", "listext"], capture_output=True, text=True).stdout
    rows = []
    for pattern in out.strip().split(";"):
        for e in expand_glob(pattern.strip()):
            ext = key_of(e)
            if ext:
                rows.append((ext, "", "", "model3d", ""))
    return rows
