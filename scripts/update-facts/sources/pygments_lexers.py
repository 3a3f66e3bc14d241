"""Pygments: lexer names, file name patterns and MIME types."""


from common import clean, key_of, language_category, expand_glob


def pygments_lexers():
    import pygments
    import pygments.lexers
    modules = {
        "markup": "markup", "html": "markup", "textfmts": "textdata", "templates": "markup",
        "data": "textdata", "configs": "config", "diff": "textdata", "doc": "markup",
        "textedit": "code", "graphviz": "textdata", "dotnet": "code",
    }
    rows = []
    for _, (module, name, _aliases, filenames, mimetypes) in sorted(pygments.lexers.LEXERS.items()):
        name = clean(name)
        short = module.rsplit(".", 1)[-1]
        category = modules.get(short) or language_category(name, "code")
        if category == "text" and short not in ("textfmts",):
            category = "code"
        mime = mimetypes[0] if mimetypes else ""
        for pattern in filenames:
            for e in expand_glob(pattern):
                ext = key_of(e)
                if ext:
                    rows.append((ext, name, mime, category, ""))
    return rows, pygments.__version__
