"""Vim and Neovim: the file type tables and the syntax files' language names."""

import os
import re

from common import clean, key_of, language_category, expand_glob


def vim(runtimes):
    """Extensions from the file type tables of Vim and Neovim, named by the
    'Language:' line of the file type's syntax file."""
    def language_of(ft):
        for runtime in runtimes:
            path = os.path.join(runtime, "syntax", ft + ".vim")
            if os.path.exists(path):
                with open(path, encoding="utf-8", errors="replace") as f:
                    for line in f.readlines()[:12]:
                        m = re.match(r'^"\s*Language:\s*(.+)$', line)
                        if m:
                            # "awk, nawk, gawk, mawk": the first name only.
                            return clean(re.split(r"\s*[<(\[,;]", m.group(1))[0])
        return ""

    pairs = set()
    for runtime in runtimes:
        lua = os.path.join(runtime, "lua/vim/filetype.lua")
        if os.path.exists(lua):
            with open(lua, encoding="utf-8") as f:
                text = f.read()
            m = re.search(r"^local extension = \{(.*?)^\}", text, re.S | re.M)
            if m:
                for mm in re.finditer(r'^\s+\[?"?([A-Za-z0-9_~$+-]+)"?\]?\s*=\s*"([a-z0-9_.]+)"\s*,', m.group(1), re.M):
                    pairs.add((mm.group(1), mm.group(2)))
        ftvim = os.path.join(runtime, "filetype.vim")
        if os.path.exists(ftvim):
            with open(ftvim, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = re.match(r"^\s*au(?:tocmd)?\s+BufNewFile,BufRead\s+(\S+)\s+setf(?:iletype)?\s+(\w+)\s*$", line)
                    if m:
                        for pattern in m.group(1).split(","):
                            for e in expand_glob(pattern):
                                pairs.add((e, m.group(2)))
    rows = []
    cache = {}
    for e, ft in sorted(pairs):
        ext = key_of(e)
        if not ext:
            continue
        if ft not in cache:
            cache[ft] = language_of(ft)
        name = cache[ft]
        if name:
            rows.append((ext, name, "", language_category(name, "code"), ""))
    return rows
