#!/usr/bin/env python3
"""Writes the fact tables data/facts/*.tsv from public format data sets.

Each table holds what one data set says about file extensions: the format's
English name, its MIME type and a category word. Only such facts are taken,
never sentences; the database builder writes the Chinese text itself.

The data sets come from Debian packages and npm modules that
scripts/update-facts.sh installs or unpacks; this script is told where they
are by the options below and reads nothing from the network.

Every output is sorted and has a header line, so a rerun on the same inputs
gives the same bytes and a change of a data set shows as a readable diff.
"""

import argparse
import glob
import json
import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

# A key that the lookup box can take: lower case, no dot, at most 20
# characters (the box's length), letters, digits and _ ~ $ + -.
KEY = re.compile(r"^[a-z0-9_~$+-]{1,20}$")

# The categories the builder knows; it refuses any other word.
CATEGORIES = {
    "archive", "audio", "cad", "calendar", "certificate", "chemistry", "code",
    "config", "contact", "data", "database", "diskimage", "document", "ebook",
    "email", "executable", "font", "game", "gis", "image", "library", "markup",
    "media", "model3d", "other", "package", "playlist", "presentation", "raw", "related",
    "spreadsheet", "subtitle", "text", "textdata", "video", "web",
}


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


# ---------------------------------------------------------------------------
# The data sets.

def shared_mime_info(xml_path):
    ns = "{http://www.freedesktop.org/standards/shared-mime-info}"
    icon_category = {
        "x-office-document": "document", "x-office-spreadsheet": "spreadsheet",
        "x-office-presentation": "presentation", "x-office-drawing": "image",
        "x-office-address-book": "contact", "x-office-calendar": "calendar",
        "package-x-generic": "archive", "application-x-executable": "executable",
        "text-x-script": "code", "font-x-generic": "font", "image-x-generic": "image",
        "audio-x-generic": "audio", "video-x-generic": "video", "text-html": "web",
        "x-content-software": "package",
    }
    rows = []
    for mt in ET.parse(xml_path).getroot().findall(ns + "mime-type"):
        mime = mt.get("type")
        comment = ""
        for c in mt.findall(ns + "comment"):
            if c.get("{http://www.w3.org/XML/1998/namespace}lang") is None:
                comment = clean(c.text)
        icon = mt.find(ns + "generic-icon")
        icon = icon.get("name") if icon is not None else ""
        parents = [p.get("type") for p in mt.findall(ns + "sub-class-of")]
        low = comment.lower()
        if "image/x-dcraw" in parents or "raw" in low.split():
            category = "raw"
        elif re.search(r"\bROM\b", comment):
            category = "game"
        elif "source code" in low or mime.endswith("src") or mime.endswith("hdr") or icon == "text-x-script":
            category = "code"
        elif icon in icon_category:
            category = icon_category[icon]
        else:
            category = category_from(mime, comment, "text" if "text/plain" in parents else "data")
        for g in mt.findall(ns + "glob"):
            pattern = g.get("pattern", "")
            if not pattern.startswith("*."):
                continue
            ext = key_of(pattern[2:])
            if ext:
                rows.append((ext, comment, mime, category, ""))
    return rows


def mime_db(db_json):
    rows = []
    with open(db_json, encoding="utf-8") as f:
        db = json.load(f)
    for mime, entry in db.items():
        for e in entry.get("extensions", []):
            ext = key_of(e)
            if ext:
                rows.append((ext, "", mime, category_from(mime), ""))
    return rows


def ruby_mime_types(types_json):
    rows = []
    with open(types_json, encoding="utf-8") as f:
        entries = json.load(f)
    for entry in entries:
        if entry.get("obsolete"):
            continue
        mime = entry["content-type"]
        name = clean(entry.get("friendly", {}).get("en", ""))
        for e in entry.get("extensions", []):
            ext = key_of(e)
            if ext:
                rows.append((ext, name, mime, category_from(mime, name), ""))
    return rows


def media_types(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split("#", 1)[0].split()
            for e in fields[1:]:
                ext = key_of(e)
                if ext:
                    rows.append((ext, "", fields[0], category_from(fields[0]), ""))
    return rows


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


def expand_glob(pattern):
    """*.ext and *.ex[tx] patterns to extensions; others to nothing."""
    m = re.match(r"^\*\.([^.*?\[\]]+)$", pattern)
    if m:
        return [m.group(1)]
    m = re.match(r"^\*\.([^.*?\[\]]*)\[([A-Za-z0-9]+)\]([^.*?\[\]]*)$", pattern)
    if m:
        return [m.group(1) + c + m.group(3) for c in m.group(2)]
    return []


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


def gtksourceview(spec_dir):
    sections = {"Source": "code", "Script": "code", "Scientific": "code", "Markup": "markup", "Other": "textdata"}
    rows = []
    for path in sorted(glob.glob(os.path.join(spec_dir, "*.lang"))):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        lang = re.search(r"<language\b([^>]*)>", text)
        if not lang:
            continue
        attrs = dict(re.findall(r'(\w+)="([^"]*)"', lang.group(1)))
        if attrs.get("hidden") == "true":
            continue
        name = clean(attrs.get("_name") or attrs.get("name") or "")
        section = attrs.get("_section") or attrs.get("section") or "Other"
        category = sections.get(section, "textdata")
        if category != "markup":
            category = language_category(name, category)
            if category == "text":
                category = "textdata"
        globs = re.search(r'<property name="globs">([^<]*)</property>', text)
        if not globs or not name:
            continue
        for pattern in globs.group(1).split(";"):
            for e in expand_glob(pattern.strip()):
                ext = key_of(e)
                if ext:
                    rows.append((ext, name, "", category, ""))
    return rows


def highlight(root):
    names = {}
    for path in glob.glob(os.path.join(root, "usr/share/highlight/langDefs/*.lang")):
        with open(path, encoding="utf-8", errors="replace") as f:
            m = re.search(r'^Description\s*=\s*"([^"]*)"', f.read(), re.M)
        if m:
            names[os.path.basename(path)[:-5]] = clean(m.group(1))
    exts = {}
    with open(os.path.join(root, "etc/highlight/filetypes.conf"), encoding="utf-8") as f:
        conf = f.read()
    for m in re.finditer(r'Lang\s*=\s*"([^"]+)"\s*,\s*Extensions\s*=\s*\{([^}]*)\}', conf):
        for e in re.findall(r'"([^"]+)"', m.group(2)):
            exts.setdefault(e, set()).add(m.group(1))
    for lang in names:  # a language file is also read for its own name as extension
        exts.setdefault(lang, set()).add(lang)
    rows = []
    for e, langs in exts.items():
        ext = key_of(e)
        if not ext:
            continue
        for lang in langs:
            name = names.get(lang)
            if name:
                rows.append((ext, name, "", language_category(name, "code"), ""))
    return rows


def ctags(binary):
    out = subprocess.run([binary, "--list-maps"], check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        fields = line.split()
        if not fields or fields[0] == "Unknown":
            continue
        name = fields[0]
        for pattern in fields[1:]:
            for e in expand_glob(pattern):
                ext = key_of(e)
                if ext:
                    rows.append((ext, name, "", language_category(name, "code"), ""))
    return rows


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


def libmagic(mgc_path):
    """The !:ext annotations of the compiled magic file, with the description
    of the test they belong to (up to its first comma or number field)."""
    with open(mgc_path, "rb") as f:
        data = f.read()
    size = 376  # struct magic of file 5.x
    magic, version = struct.unpack("<II", data[:8])
    if magic != 0xF11E041C or version != 18 or len(data) % size:
        raise SystemExit("%s: unknown magic file layout (version %d)" % (mgc_path, version))

    def cstr(b):
        return b.split(b"\0", 1)[0].decode("latin-1")

    chain = {}
    rows = []
    for i in range(1, len(data) // size):
        e = data[i * size:(i + 1) * size]
        level = struct.unpack("<H", e[:2])[0]
        desc, mime, ext = cstr(e[160:224]), cstr(e[224:304]), cstr(e[312:376])
        chain[level] = (desc, mime)
        for k in [k for k in chain if k > level]:
            del chain[k]
        if not ext:
            continue
        text = ""
        found_mime = ""
        for k in sorted(chain):
            d, m = chain[k]
            found_mime = m or found_mime
            if not d:
                continue
            if d.startswith("\b"):
                text += d[1:]
            else:
                text += (" " if text else "") + d
        name = re.split(r",|%|\\| - |\bversion\b|\(|\[|:", text)[0]
        name = clean(name)
        if len(name) < 3 or not re.search(r"[A-Za-z]{2}", name):
            continue
        for e2 in ext.split("/"):
            k2 = key_of(e2)
            if k2:
                rows.append((k2, name, found_mime, category_from(found_mime, name), ""))
    return rows


def exiftool(perl_lib):
    script = r'''
use Image::ExifTool;
my %t = %Image::ExifTool::fileTypeLookup;
my %m = %Image::ExifTool::mimeType;
for my $ext (sort keys %t) {
    my $v = $t{$ext};
    $v = $t{$v} while defined $v && !ref $v;
    next unless ref $v;
    my $type = ref $v->[0] ? $v->[0][0] : $v->[0];
    my $mime = $m{$ext} // $m{$type} // '';
    print join("\t", $ext, $type, $v->[1], $mime), "\n";
}
print "VERSION\t$Image::ExifTool::VERSION\n";
'''
    out = subprocess.run(["perl", "-I", perl_lib, "-e", script], check=True, capture_output=True, text=True).stdout
    rows = []
    version = ""
    for line in out.splitlines():
        f = line.split("\t")
        if f[0] == "VERSION":
            version = f[1]
            continue
        ext, type_, desc, mime = f
        ext = key_of(ext)
        if not ext:
            continue
        name = clean(desc)
        by_type = {"Font": "font", "EXE": "executable", "ZIP": "archive", "PDF": "document", "PS": "document",
                   "HTML": "web", "XMP": "data", "MIE": "data", "TXT": "text", "VCard": "contact",
                   "DICOM": "image", "PLIST": "data", "JSON": "textdata", "XML": "textdata", "RIFF": "media",
                   "MOV": "media", "MP4": "media", "Torrent": "data", "LNK": "data", "Lytro": "image"}
        category = category_from(mime, name, by_type.get(type_, "data"))
        if category == "executable" and re.search(r"library|object", name, re.I):
            category = "library"
        rows.append((ext, name, mime if mime != "application/unknown" else "", category, ""))
    return rows, version


def ffmpeg():
    def help_of(kind, name):
        return subprocess.run(["ffmpeg", "-hide_banner", "-h", "%s=%s" % (kind, name)],
                              capture_output=True, text=True).stdout

    rows = []
    for kind, flag in (("demuxer", "-demuxers"), ("muxer", "-muxers")):
        listing = subprocess.run(["ffmpeg", "-hide_banner", flag], capture_output=True, text=True).stdout
        for line in listing.splitlines():
            m = re.match(r"^ [D ][E ]\s+(\S+)\s+(.+)$", line)
            if not m or m.group(1) == "=":
                continue
            for short in m.group(1).split(","):
                text = help_of(kind, short)
                head = re.search(r"^\w+ \S+ \[(.*)\]:$", text, re.M)
                exts = re.search(r"Common extensions: ([^\n]*)\.$", text, re.M)
                mime = re.search(r"Mime type: ([^\n]*)\.$", text, re.M)
                if not head or not exts:
                    continue
                name = clean(re.sub(r"^raw ", "", head.group(1)))
                mime = mime.group(1).split(",")[0].strip() if mime else ""
                low = name.lower()
                if re.search(r"subtitle|caption|\bsrt\b|\bass\b|webvtt|sami|microdvd|jacosub|mpl2|pjs|realtext|subviewer|vplayer|stl\b", low):
                    category = "subtitle"
                elif re.search(r"image|\bpipe\b|piped|sequence|bitmap|\bjpeg\b|\bpng\b|\bgif\b", low):
                    category = "image"
                elif re.search(r"audio|sound|pcm|\bmp3\b|\baac\b|\bac-?3\b|\bflac\b|\bwav\b|vorbis|opus|speech|adpcm|codec2|music|\bmidi\b|\bsbc\b|\bamr\b|\bdts\b|\btta\b|\bape\b|monkey|wavpack|musepack|\bg\.?72|voc\b|\bsln\b|\bgsm\b|\bilbc\b|truehd|\bmlp\b", low) or mime.startswith("audio/"):
                    category = "audio"
                elif mime.startswith("video/") or re.search(r"video|movie|\bmpeg\b|\bavi\b|matroska|webm|flash|\bflv\b|quicktime|\bmp4\b|\basf\b|\bh\.?26|hevc|\bav1\b|\bivf\b|\bdv\b|\bmxf\b|\bgxf\b|\bnut\b|\bogg\b", low):
                    category = "video"
                else:
                    category = "media"
                for e in exts.group(1).split(","):
                    ext = key_of(e)
                    if ext:
                        rows.append((ext, name, mime, category, ""))
    return rows


def gdal():
    rows = []
    for tool in ("gdalinfo", "ogrinfo"):
        listing = subprocess.run([tool, "--formats"], capture_output=True, text=True).stdout
        for line in listing.splitlines():
            m = re.match(r"^\s+(\S+) -", line)
            if not m:
                continue
            text = subprocess.run([tool, "--format", m.group(1)], capture_output=True, text=True).stdout
            name = re.search(r"^\s*Long Name: (.*)$", text, re.M)
            exts = re.search(r"^\s*Extensions?: (.*)$", text, re.M)
            mime = re.search(r"^\s*Mime Type: (.*)$", text, re.M)
            if not name or not exts:
                continue
            for e in exts.group(1).split():
                ext = key_of(e)
                if ext:
                    rows.append((ext, clean(name.group(1)), mime.group(1).strip() if mime else "", "gis", ""))
    return rows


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


def assimp():
    out = subprocess.run(["assimp", "listext"], capture_output=True, text=True).stdout
    rows = []
    for pattern in out.strip().split(";"):
        for e in expand_glob(pattern.strip()):
            ext = key_of(e)
            if ext:
                rows.append((ext, "", "", "model3d", ""))
    return rows


def libretro(info_dir):
    generic = {"game engine", "various", ""}
    rows = []
    for path in sorted(glob.glob(os.path.join(info_dir, "*.info"))):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()

        def field(key):
            m = re.search(r'^%s\s*=\s*"([^"]*)"' % key, text, re.M)
            return clean(m.group(1)) if m else ""

        system = field("systemname")
        if system.lower() in generic:
            # A game engine core: name it by the engine, from its display name.
            system = clean(re.sub(r"\s*\(.*$", "", field("display_name")))
            if not system or system.lower() in generic:
                continue
            engine = True
        else:
            engine = False
        maker = field("manufacturer")
        for e in field("supported_extensions").split("|"):
            ext = key_of(e)
            if not ext or (engine and ext.isdigit()):
                continue
            rows.append((ext, system, "", "game", maker if maker.lower() not in generic else ""))
    return rows


def photorec(binary):
    """PhotoRec's table of the file types it recovers: extension and
    description pairs read from the program's file_hint_t records (two
    string pointers, then a size, two flags and a function pointer), which a
    position-independent binary holds as R_X86_64_RELATIVE relocations."""
    with open(binary, "rb") as f:
        data = f.read()
    sections = {}
    out = subprocess.run(["readelf", "-SW", binary], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        m = re.match(r"\s*\[\s*\d+\]\s+(\S+)\s+\S+\s+([0-9a-f]+)\s+([0-9a-f]+)\s+([0-9a-f]+)", line)
        if m:
            sections[m.group(1)] = tuple(int(m.group(i), 16) for i in (2, 3, 4))

    def string_at(address):
        for addr, offset, size in sections.values():
            if addr and addr <= address < addr + size:
                start = offset + address - addr
                return data[start:data.index(b"\0", start)].decode("latin-1")
        return None

    relocations = {}
    out = subprocess.run(["readelf", "-rW", binary], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        m = re.match(r"^([0-9a-f]+)\s+[0-9a-f]+\s+R_X86_64_RELATIVE\s+([0-9a-f]+)", line)
        if m:
            relocations[int(m.group(1), 16)] = int(m.group(2), 16)
    text_addr, _, text_size = sections[".text"]
    rows = []
    for at, target in sorted(relocations.items()):
        check = relocations.get(at + 32)
        if at + 8 not in relocations or check is None or not text_addr <= check < text_addr + text_size:
            continue
        ext, desc = string_at(target), string_at(relocations[at + 8])
        if not ext or not desc or desc != desc.strip() or ext == "custom" or ext.startswith("partition"):
            continue
        ext = key_of(ext)
        name = clean(re.sub(r":\s*\.\S+$", "", desc))
        if ext and name and name.lower() != ext:
            rows.append((ext, name, "", category_from("", name), ""))
    if len(rows) < 100:
        raise SystemExit("%s: only %d file types found; has the record layout changed?" % (binary, len(rows)))
    return rows


def cloc(script):
    """cloc's table of languages by extension (a Perl hash in the script)."""
    with open(script, encoding="utf-8", errors="replace") as f:
        text = f.read()
    start = text.index("%{$rh_Language_by_Extension} = (")
    block = text[start:text.index(");", start)]
    rows = []
    for e, language in re.findall(r"^\s*'([^']+)'\s*=>\s*'([^']+)'", block, re.M):
        ext = key_of(e)
        # Whole file names cloc also keys here ("Berksfile", "Podfile") are
        # no extensions.
        if ext and not (ext.endswith("file") and len(ext) > 6):
            rows.append((ext, clean(language), "", language_category(language, "code"), ""))
    return rows


def puremagic(json_path):
    """puremagic's signature table: extension, MIME type and name."""
    with open(json_path, encoding="utf-8") as f:
        data = json.load(f)
    entries = list(data.get("extension_only", [])) + list(data.get("headers", [])) + list(data.get("footers", []))
    for group in (data.get("multi-part", {}) or {}).values():
        entries += group
    rows = []
    for entry in entries:
        if not isinstance(entry, list) or len(entry) < 5:
            continue
        ext, mime, name = entry[2], entry[3], entry[4]
        ext = key_of(ext)
        name = clean(name.split("|")[0])
        if ext and name:
            rows.append((ext, name, mime if "/" in mime else "", category_from(mime, name), ""))
    return rows


def mame(binary):
    """The software media of MAME's emulated systems: for each extension the
    kind of media most systems load from it, named after the system when few
    systems use it."""
    media = {
        "cartridge": ("cartridge", "game"), "floppydisk": ("floppy disk image", "diskimage"),
        "cassette": ("cassette tape image", "diskimage"), "harddisk": ("hard disk image", "diskimage"),
        "cdrom": ("CD-ROM image", "diskimage"), "quickload": ("quickload program", "game"),
        "snapshot": ("snapshot", "game"), "memcard": ("memory card image", "game"),
    }
    full = subprocess.run([binary, "-listfull"], check=True, capture_output=True, text=True).stdout
    names = dict(re.findall(r'^(\S+)\s+"(.*)"$', full, re.M))
    listing = subprocess.run([binary, "-listmedia"], check=True, capture_output=True, text=True).stdout
    uses = {}  # ext -> media -> sorted systems
    for line in listing.splitlines()[2:]:
        m = re.match(r"^(\S+)\s+(\S+)\s+\((\S+)\)\s+(.*)$", line)
        if not m:
            continue
        kind = re.sub(r"\d+$", "", m.group(2))
        for e in m.group(4).split():
            ext = key_of(e)
            if ext:
                uses.setdefault(ext, {}).setdefault(kind, set()).add(m.group(1))
    rows = []
    for ext, kinds in uses.items():
        kind, systems = sorted(kinds.items(), key=lambda kv: (-len(kv[1]), kv[0]))[0]
        word, category = media.get(kind, ("media image", "diskimage"))
        if len(systems) <= 3:
            system = clean(re.sub(r"\s*\(.*$", "", names.get(sorted(systems)[0], "")))
            name = "%s %s" % (system, word) if system else "Emulator " + word
        else:
            name = "Emulator " + word
        rows.append((ext, name, "", category, ""))
    return rows


def libreoffice(registry_dir):
    """The document types LibreOffice detects (TypeDetection in its .xcd
    configuration files): extensions, English UI name and MIME type."""
    oor = "{http://openoffice.org/2001/registry}"
    lang = "{http://www.w3.org/XML/1998/namespace}lang"
    by_module = {"writer": "document", "calc": "spreadsheet", "impress": "presentation", "draw": "image",
                 "graphicfilter": "image", "math": "document"}
    rows = []
    for path in sorted(glob.glob(os.path.join(registry_dir, "*.xcd"))):
        module = os.path.basename(path)[:-4]
        for node in ET.parse(path).getroot().iter("node"):
            props = {p.get(oor + "name"): p for p in node.findall("prop")}
            if "Extensions" not in props or "MediaType" not in props:
                continue

            def value(prop):
                if prop not in props:
                    return ""
                for v in props[prop].findall("value"):
                    if v.get(lang) in (None, "en-US"):
                        return v.text or ""
                return ""

            name = clean(value("UIName"))
            mime = value("MediaType")
            if not name:
                continue
            for e in value("Extensions").split():
                ext = key_of(e)
                if ext:
                    rows.append((ext, name, mime, category_from(mime, name, by_module.get(module, "document")), ""))
    return rows


# Icon themes: which icon an editor shows for an extension. A generic icon
# gives a category; any other names the program or language the files
# belong to ("related").
ICON_CATEGORIES = {
    "image": "image", "svg": "image", "audio": "audio", "video": "video", "font": "font", "zip": "archive",
    "zip2": "archive", "database": "database", "db": "database", "document": "document", "pdf": "document",
    "word": "document", "powerpoint": "presentation", "excel": "spreadsheet", "table": "spreadsheet",
    "settings": "config", "config": "config", "console": "code", "shell": "code", "key": "certificate",
    "cert": "certificate", "certificate": "certificate", "email": "email", "log": "text", "text": "text",
    "xml": "markup", "json": "textdata", "yaml": "textdata", "toml": "textdata", "markdown": "markup",
    "html": "web", "3d": "model3d", "subtitles": "subtitle", "exe": "executable", "dll": "library",
    "disc": "diskimage", "iso": "diskimage", "binary": "data", "shader": "code", "assembly": "code",
    "tex": "markup", "outlook": "email", "textdata": "textdata",
}


def icon_name(icon):
    words = [w for w in re.split(r"[-_]", icon) if w and w not in ("light", "dark", "misc", "file", "type", "svg")]
    return " ".join(w[:1].upper() + w[1:] for w in words)


def icon_rows(mapping):
    rows = []
    for e, icon in mapping:
        ext = key_of(e)
        if not ext:
            continue
        icon = re.sub(r"^file_type_(light_)?|\.svg$", "", icon)
        if icon in ICON_CATEGORIES:
            rows.append((ext, "", "", ICON_CATEGORIES[icon], ""))
        elif icon_name(icon):
            rows.append((ext, icon_name(icon), "", "related", ""))
    return rows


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


def material_icons(package_dir):
    with open(os.path.join(package_dir, "dist/material-icons.json"), encoding="utf-8") as f:
        theme = json.load(f)
    return icon_rows(sorted(theme["fileExtensions"].items()))


def vscode_icons(package_dir):
    mapping = []
    for name in ("FileExtensions1ToIcon.ts", "FileExtensions2ToIcon.ts"):
        with open(os.path.join(package_dir, "src/generated", name), encoding="utf-8") as f:
            mapping += re.findall(r"^\s+'?([^':\s]+)'?: '([^']+)'", f.read(), re.M)
    return icon_rows(sorted(mapping))


# ---------------------------------------------------------------------------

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


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--out", required=True, help="the folder data/facts")
    p.add_argument("--smi-xml", default="/usr/share/mime/packages/freedesktop.org.xml")
    p.add_argument("--mime-db", help="npm mime-db package folder")
    p.add_argument("--linguist", help="npm linguist-languages package folder")
    p.add_argument("--material-icons", help="npm material-icon-theme package folder")
    p.add_argument("--vscode-icons", help="npm vscode-icons-js package folder")
    p.add_argument("--file-icons", help="npm file-icons-js package folder")
    p.add_argument("--debs", help="folder where Debian data packages were unpacked")
    p.add_argument("--media-types", default="/etc/mime.types", help="Debian's mime.types")
    p.add_argument("--magic", default="/usr/lib/file/magic.mgc")
    p.add_argument("--versions", help="TAB-separated source id and package version lines")
    args = p.parse_args()

    debs = args.debs or "/"
    versions = {}
    if args.versions:
        with open(args.versions, encoding="utf-8") as f:
            for line in f:
                if "\t" in line:
                    k, v = line.rstrip("\n").split("\t", 1)
                    versions[k] = v

    def gem_file(name):
        found = sorted(glob.glob(os.path.join(debs, "usr/share/rubygems-integration/all/gems/mime-types-data-*/data/", name)))
        if not found:
            raise SystemExit("ruby-mime-types-data not found under " + debs)
        return found[-1]

    # Source id -> (rows producer). The order is the builder's order of
    # trust for names and categories (see sources.tsv).
    tables = [
        ("shared-mime-info", lambda: shared_mime_info(args.smi_xml)),
        ("exiftool", lambda: exiftool(os.path.join(debs, "usr/share/perl5"))),
        ("linguist", lambda: linguist(args.linguist)),
        ("mime-db", lambda: mime_db(os.path.join(args.mime_db, "db.json"))),
        ("mime-types-data", lambda: ruby_mime_types(gem_file("mime-types.json"))),
        ("media-types", lambda: media_types(args.media_types)),
        ("pygments", pygments_lexers),
        ("gtksourceview", lambda: gtksourceview(os.path.join(debs, "usr/share/gtksourceview-5/language-specs"))),
        ("highlight", lambda: highlight(debs)),
        ("universal-ctags", lambda: ctags(os.path.join(debs, "usr/bin/ctags-universal"))),
        ("vim", lambda: vim([os.path.join(debs, "usr/share/vim/vim90"), os.path.join(debs, "usr/share/nvim/runtime")])),
        ("libmagic", lambda: libmagic(args.magic)),
        ("ffmpeg", ffmpeg),
        ("gdal", gdal),
        ("openbabel", openbabel),
        ("assimp", assimp),
        ("libretro", lambda: libretro(os.path.join(debs, "usr/share/libretro/info"))),
        ("photorec", lambda: photorec(os.path.join(debs, "usr/bin/photorec"))),
        ("libreoffice", lambda: libreoffice(os.path.join(debs, "usr/lib/libreoffice/share/.registry"))),
        ("puremagic", lambda: puremagic(glob.glob(os.path.join(debs, "usr/lib/python3/dist-packages/puremagic/magic_data.json"))[0])),
        ("cloc", lambda: cloc(os.path.join(debs, "usr/bin/cloc"))),
        ("mame", lambda: mame("/usr/games/mame")),
        ("material-icon-theme", lambda: material_icons(args.material_icons)),
        ("vscode-icons", lambda: vscode_icons(args.vscode_icons)),
        ("file-icons", lambda: file_icons(os.path.join(args.file_icons, "dist/file-icons.js"))),
    ]
    os.makedirs(args.out, exist_ok=True)
    total = set()
    for source, produce in tables:
        result = produce()
        if isinstance(result, tuple):
            result, version = result
            versions.setdefault(source, version)
        n = write_table(os.path.join(args.out, source + ".tsv"), source, result)
        exts = {r[0] for r in result}
        new = exts - total
        total |= exts
        print("%-18s %6d rows %5d extensions %5d new (%d in all)" % (source, n, len(exts), len(new), len(total)))
    with open(os.path.join(args.out, "versions.tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("source\tversion\n")
        for source, _ in tables:
            f.write("%s\t%s\n" % (source, versions.get(source, "")))


if __name__ == "__main__":
    main()
