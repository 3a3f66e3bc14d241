"""GitHub Linguist (npm linguist-languages): languages, their kind and extensions."""

import json
import os
import subprocess

from common import clean, key_of, language_category


def linguist(package_dir):
    script = ("import * as L from %s; console.log(JSON.stringify(Object.values(L)))"
              % json.dumps(os.path.join(package_dir, "index.js")))
    out = subprocess.run(["node", "--input-type=module", "-e", script], check=True,
                         capture_output=True, text=True).stdout
    kinds = {"programming": "code", "markup": "markup", "data": "textdata", "prose": "text"}
    rows = []
    for lang in json.loads(out):
        name = clean(lang["name"])
        category = kinds.get(lang.get("type"), "code")
        if category == "code":
            category = language_category(name, "code")
            if category == "text":
                category = "code"
        for e in lang.get("extensions", []):
            ext = key_of(e)
            if ext:
                rows.append((ext, name, "", category, ""))
    return rows
