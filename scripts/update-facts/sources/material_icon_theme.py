"""Material Icon Theme (npm): icons by extension."""

import json
import os

from sources.icons import icon_rows


def material_icons(package_dir):
    with open(os.path.join(package_dir, "dist/material-icons.json"), encoding="utf-8") as f:
        theme = json.load(f)
    return icon_rows(sorted(theme["fileExtensions"].items()))
