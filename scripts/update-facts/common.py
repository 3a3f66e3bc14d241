"""What every data source module shares: the key rule, text cleaning, the
category words and the rules that give a format its category, and the
writing of a fact table."""

import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# A key that the lookup box can take: lower case, no dot, at most 20
# characters (the box's length), letters, digits and _ ~ $ + -.
KEY = re.compile(r"^[a-z0-9_~$+-]{1,20}$")


def read_categories(path=os.path.join(ROOT, "data/builder/categories.tsv")):
    """The category ids of the builder's category table (its first column):
    the builder refuses any other word."""
    ids = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            ids.add(line.split("\t", 1)[0])
    ids.discard("id")  # the header line
    return ids


CATEGORIES = read_categories()


def clean(text):
    """One line of text: no TAB or line break, single spaces, no trailing
    punctuation."""
    text = re.sub(r"\s+", " ", text or "").strip()
    return text.rstrip(" ,;:.")


def key_of(ext):
    ext = ext.strip().lstrip(".").lower()
    return ext if KEY.match(ext) else None


# ---------------------------------------------------------------------------
# Categories from MIME types and English names.

MIME_WORDS = [
    # (pattern on the MIME type, category); first match wins.
    (r"^application/(x-)?(pkcs|pgp|x509|x-x509|pkix)|certificate|-key$|x-pem", "certificate"),
    (r"spreadsheet|excel|ms-works|lotus-1-2-3|x-gnumeric|x-quattro|sheet", "spreadsheet"),
    (r"presentation|powerpoint|slide", "presentation"),
    (r"msword|wordprocessing|opendocument\.text|rtf|x-abiword|wordperfect|document|x-tex$|pdf|postscript", "document"),
    (r"epub|mobipocket|x-fictionbook|ebook|x-mobi", "ebook"),
    (r"^font/|font", "font"),
    (r"x-iso9660|cd-image|disk-image|x-raw-disk|x-apple-diskimage|x-vhd|x-qemu|x-virtualbox|x-vmdk", "diskimage"),
    (r"x-(debian|rpm|redhat)-package|x-deb$|x-rpm$|x-msi|x-ms-installer|vnd\.android\.package|x-apple-installer|x-xpinstall|x-archive$|x-snap|flatpak|appimage", "package"),
    (r"zip|compress|archive|x-tar|x-7z|x-rar|rar$|x-gzip|gzip|bzip|x-xz|lzma|lzip|zstd|x-cpio|x-arj|x-lha|x-lzh|x-ace|x-stuffit|x-cab|vnd\.ms-cab|x-zoo", "archive"),
    (r"x-(ms)?dos-?exec|x-executable|x-msdownload|x-ms-dos-executable|x-mach-binary|x-elf|x-pie-executable", "executable"),
    (r"x-sharedlib|x-object|x-ms-shortcut|x-sharedlibrary|x-archive", "library"),
    (r"sqlite|database|x-msaccess|x-dbf|dbase|x-paradox|x-filemaker", "database"),
    (r"^message/|mbox|x-outlook|ms-outlook|vnd\.ms-tnef", "email"),
    (r"calendar|x-vcalendar|icalendar", "calendar"),
    (r"vcard|x-vcard|directory|contact|address", "contact"),
    (r"mpegurl|x-scpls|playlist|x-ms-wpl|x-xspf|xspf|x-asx|ms-asf-?playlist|x-cue", "playlist"),
    (r"subrip|x-ssa|x-ass|vtt|subtitle|x-sami|x-microdvd|x-mpsub|ttml", "subtitle"),
    (r"dcraw|x-.*-raw|raw-image|x-adobe-dng|x-canon-cr|x-nikon-n|x-sony-(arw|sr2|srf)|x-fuji-raf|x-olympus-orf|x-panasonic-rw|x-pentax-pef|x-samsung-srw|x-minolta-mrw|x-sigma-x3f|x-kodak-(dcr|k25|kdc)|x-hasselblad|x-phaseone|x-leaf-mos", "raw"),
    (r"^chemical/", "chemistry"),
    (r"^model/|x-3ds|x-blender|x-wavefront|x-stl|vnd\.ms-3mf|x-3mf", "model3d"),
    (r"dwg|dxf|vnd\.dgn|x-autocad|acad|x-step|iges|vnd\.sketchup", "cad"),
    (r"geo\+json|vnd\.google-earth|kml|kmz|gpx|x-shapefile|geopackage|vnd\.esri|x-esri", "gis"),
    (r"^image/", "image"),
    (r"^audio/", "audio"),
    (r"^video/", "video"),
    (r"^text/html|xhtml|x-php|x-asp|x-jsp", "web"),
    (r"^text/(x-)?(csrc|chdr|c\+\+|java|python|perl|ruby|go|rust|pascal|fortran|ada|asm|tcl|lua|haskell|ocaml|erlang|scala|csharp|vala|d|objc|objcsrc|script|shellscript|sh)|javascript|ecmascript|x-shellscript|x-python|x-perl|x-ruby|x-php|typescript|x-sh$|x-csh|x-awk|x-tcl|x-lua|x-java|x-csrc|x-c\+\+|x-chdr|x-matlab|x-octave|x-r$|x-rsrc|src$", "code"),
    (r"^text/(x-)?(markdown|rst|restructuredtext|x-tex|troff|asciidoc|org)|markdown|x-troff|x-texinfo|x-latex|x-tex", "markup"),
    (r"^text/(csv|tab-separated|x-csv|x-yaml|yaml|x-toml|json|x-json)|json|yaml|toml|csv|tab-separated", "textdata"),
    (r"xml|x-ini|x-desktop|config", "textdata"),
    (r"^text/", "text"),
    (r"x-bat|x-msdos-program", "executable"),
    (r"x-shockwave-flash|x-java-applet|java-archive|x-java-archive", "package"),
    (r"^application/", "data"),
]
MIME_RULES = [(re.compile(p, re.I), c) for p, c in MIME_WORDS]

NAME_WORDS = [
    # (pattern on the English name, category); first match wins.
    (r"\bsubtitles?\b|\bcaptions?\b", "subtitle"),
    (r"\bplaylist\b", "playlist"),
    (r"\braw\b.*\b(image|format|photo)|\bcamera raw\b|\braw format\b|\bRAW\b", "raw"),
    (r"\bspreadsheet\b|\bworkbook\b|\bexcel\b", "spreadsheet"),
    (r"\bpresentation\b|\bslides?\b|\bpowerpoint\b|\bkeynote\b", "presentation"),
    (r"\be-?book\b|\bepub\b|\bmobipocket\b|\bfictionbook\b", "ebook"),
    (r"\bfont\b|\btypeface\b|\bglyphs?\b", "font"),
    (r"\bdisk image\b|\bdisc image\b|\bcd image\b|\bdvd image\b|\bfloppy\b|\bvirtual (hard )?disk\b|\biso 9660\b", "diskimage"),
    (r"\binstaller\b|\binstallation package\b|\bsoftware package\b", "package"),
    (r"\barchive\b|\bcompressed\b|\bcompression\b|\bzip\b|\btarball\b", "archive"),
    (r"\bexecutable\b", "executable"),
    (r"\blibrary\b|\bobject file\b|\bshared object\b", "library"),
    (r"\bdatabase\b", "database"),
    (r"\be-?mail\b|\bmailbox\b|\bmail message\b", "email"),
    (r"\bcalendar\b", "calendar"),
    (r"\bvcard\b|\bcontacts?\b|\baddress book\b", "contact"),
    (r"\bcertificate\b|\bprivate key\b|\bpublic key\b|\bkeystore\b|\bkey ring\b|\bkeyring\b", "certificate"),
    (r"\b3d\b|\bmesh\b|\b3d model\b", "model3d"),
    (r"\bcad\b|\bautocad\b", "cad"),
    (r"\bspreadsheet\b", "spreadsheet"),
    (r"\bdocument\b|\bword processor\b|\bwordprocessing\b", "document"),
    (r"\bmovie\b|\bvideo\b", "video"),
    (r"\baudio\b|\bsound\b|\bmusic\b|\bsong\b|\btracker\b|\bspeech\b|\bvoice\b|\bmidi\b", "audio"),
    (r"\bimage\b|\bbitmap\b|\bpicture\b|\bphoto\b|\bicon\b|\bgraphics?\b|\bcursor\b|\btexture\b", "image"),
    (r"\bconfig(uration)?\b|\bsettings\b|\bini\b|\bproperties\b|\brc file\b", "config"),
    (r"\bsource\b|\bscript\b", "code"),
]
NAME_RULES = [(re.compile(p, re.I), c) for p, c in NAME_WORDS]

GENERIC_MIMES = {"application/octet-stream", "application/unknown", "text/plain", ""}


def category_from(mime="", name="", fallback="data"):
    """The category of a format from its English name, then its MIME type."""
    for rule, category in NAME_RULES:
        if name and rule.search(name):
            return category
    if mime.lower() not in GENERIC_MIMES:
        for rule, category in MIME_RULES:
            if rule.search(mime):
                return category
    return fallback


# Language sources: a language is source code unless its name says it is a
# markup, data or configuration language.
LANGUAGE_WORDS = [
    (r"\bhtml\b|\bxhtml\b|\bxml\b|markdown|\brst\b|restructured|\btex\b|latex|bibtex|asciidoc|\bmarkup\b|textile|creole|mediawiki|wikitext|\borg\b|troff|groff|\bman ?page\b|\bpod\b|rdoc|texinfo|docbook|\bsgml\b|\bsvg\b|\bdtd\b|\bxslt?\b|template|jinja|mustache|handlebars|liquid|twig|smarty|haml|slim|pug|jade", "markup"),
    (r"\bjson|\byaml\b|\btoml\b|\bcsv\b|\btsv\b|\bdiff\b|\bpatch\b|\bgettext\b|\b(po|pot)\b|\bsql ?dump\b|\blog\b|\bhex\b|\bsrec\b|\bdata\b|\bschema\b|\bprotobuf\b|\bprotocol buffer|\bthrift\b|\bgraphviz\b|\bdot\b|\bgcode\b|\bg-code\b", "textdata"),
    (r"config|\bconf\b|\bini\b|properties|\brc\b|settings|desktop entry|systemd|\bnginx\b|\bapache\b|\bsquid\b|\bcrontab\b|\bhosts\b|\bfstab\b|\bsshd?\b|\bdockerfile\b|\beditorconfig\b|\bgitignore\b|\bgit config\b|\bnpmrc\b|\bkconfig\b|\bcmake\b|\bmake(file)?\b|\bbuild\b|\bebuild\b|\bspec file\b|\bunit\b", "config"),
    (r"\btext\b|\bprose\b|\bplain\b", "text"),
]
LANGUAGE_RULES = [(re.compile(p, re.I), c) for p, c in LANGUAGE_WORDS]


def language_category(name, fallback="code"):
    for rule, category in LANGUAGE_RULES:
        if rule.search(name):
            return category
    return fallback


def expand_glob(pattern):
    """*.ext and *.ex[tx] patterns to extensions; others to nothing."""
    m = re.match(r"^\*\.([^.*?\[\]]+)$", pattern)
    if m:
        return [m.group(1)]
    m = re.match(r"^\*\.([^.*?\[\]]*)\[([A-Za-z0-9]+)\]([^.*?\[\]]*)$", pattern)
    if m:
        return [m.group(1) + c + m.group(3) for c in m.group(2)]
    return []


HEADER = "ext\tname\tmime\tcategory\torigin\tsource\n"


def write_table(path, source, rows):
    seen = set()
    lines = []
    for ext, name, mime, category, origin in rows:
        if category not in CATEGORIES:
            raise SystemExit("%s: unknown category %r for %s" % (source, category, ext))
        row = (ext, clean(name), mime.strip().lower(), category, clean(origin))
        if row in seen:
            continue
        seen.add(row)
        lines.append("\t".join(row + (source,)) + "\n")
    lines.sort()
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(HEADER)
        f.writelines(lines)
    return len(lines)
