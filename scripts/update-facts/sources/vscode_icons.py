"""vscode-icons (npm vscode-icons-js): icons by extension."""

import os
import re

from sources.icons import icon_rows


def vscode_icons(package_dir):
    mapping = []
    for name in ("FileExtensions1ToIcon.ts", "FileExtensions2ToIcon.ts"):
        with open(os.path.join(package_dir, "src/generated", name), encoding="utf-8") as f:
            mapping += re.findall(r"^\s+'?([^':\s]+)'?: '([^']+)'", f.read(), re.M)
    return icon_rows(sorted(mapping))
