"""file-icons (npm file-icons-js): icons by file-name patterns."""

import re

from sources.icons import icon_rows


def regex_literals(pattern):
    """Every string a regular expression of literals, alternations,
    optional parts and two-character classes matches; None for any other
    expression (wildcards, repeats), which is not a list of names."""
    try:
        import re._parser as parser
        from re._constants import AT, BRANCH, IN, LITERAL, MAX_REPEAT, SUBPATTERN
    except ImportError:  # Python before 3.11
        import sre_parse as parser
        from sre_constants import AT, BRANCH, IN, LITERAL, MAX_REPEAT, SUBPATTERN

    def expand(items):
        outs = [""]
        for op, av in items:
            if op is LITERAL:
                outs = [o + chr(av) for o in outs]
            elif op is SUBPATTERN:
                sub = expand(av[-1])
                if sub is None:
                    return None
                outs = [o + x for o in outs for x in sub]
            elif op is BRANCH:
                alternatives = []
                for branch in av[1]:
                    sub = expand(branch)
                    if sub is None:
                        return None
                    alternatives += sub
                outs = [o + x for o in outs for x in alternatives]
            elif op is IN and len(av) <= 2 and all(kind is LITERAL for kind, _ in av):
                outs = [o + chr(c) for o in outs for _, c in av]
            elif op is MAX_REPEAT and av[0] == 0 and av[1] == 1:
                sub = expand(av[2])
                if sub is None:
                    return None
                outs = [o + x for o in outs for x in [""] + sub]
            elif op is not AT:
                return None
        return outs

    try:
        return expand(list(parser.parse(pattern)))
    except Exception:
        return None


def file_icons(script):
    """file-icons-js's icon database: regular expressions over file names,
    each with an icon; the ones that spell out extensions are taken."""
    with open(script, encoding="utf-8") as f:
        text = f.read()
    mapping = []
    for icon, pattern in re.findall(r'\["([a-z0-9_-]+)",\s*\[[^\]]*\],\s*/((?:\\.|[^/\\\n])+)/\w*', text):
        pattern = pattern.replace("\\/", "/")
        if not pattern.startswith("\\.") or not pattern.endswith("$"):
            continue
        for name in regex_literals(pattern) or []:
            if name.startswith(".") and name.count(".") == 1:
                icon_id = re.sub(r"^_|(-alt)?-icon$", "", icon)
                mapping.append((name[1:], {"gear": "config", "music": "audio", "code": "textdata",
                                           "terminal": "config"}.get(icon_id, icon_id)))
    return icon_rows(sorted(set(mapping)))
