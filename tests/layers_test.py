#!/usr/bin/env python3
"""Checks that every source file under src/ includes only headers of its own
layer or of the layers below it. Usage: layers_test.py SRC_DIR"""
import pathlib
import re
import sys

INTERFACE = "platform/platform.h"  # plain types, includes nothing of ours
WINDOWS = ("app", "lookup", "settings", "tools", "rename")


def allowed(source: str, header: str) -> bool:
    top = source.split("/")[0]
    target = header.split("/")[0]
    if source == "main.cpp":
        return True
    if header == INTERFACE:
        return True
    if top == "core":
        return target == "core"
    if top == "platform":
        return target in ("core", "platform")
    if top == "ui":
        return target in ("core", "ui")
    if top in WINDOWS:
        if target in ("core", "ui", top):
            return True
        # The main window opens the other windows; no other window knows it.
        return top == "app" and target in WINDOWS
    return False


def main() -> int:
    src = pathlib.Path(sys.argv[1])
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".in"):
            continue
        rel = path.relative_to(src).as_posix()
        for header in include.findall(path.read_text(encoding="utf-8")):
            if "/" not in header:
                continue  # a header beside the file (the Win32 layer's own)
            if not allowed(rel, header):
                faults.append(f"{rel} includes {header}")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} include(s) against the layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
