"""Open Babel: chemistry format ids and descriptions."""

import re
import subprocess

from common import clean, key_of


def openbabel():
    out = subprocess.run(["obabel", "-L", "formats", "read"], capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        m = re.match(r"^(\S+) -- (.+)$", line)
        if m:
            ext = key_of(m.group(1))
            if ext:
                rows.append((ext, clean(m.group(2)), "", "chemistry", ""))
    return rows
