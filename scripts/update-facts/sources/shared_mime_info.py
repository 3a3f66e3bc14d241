"""shared-mime-info: globs, MIME type, English name and a category from the generic icon."""

import re
import xml.etree.ElementTree as ET

from common import clean, key_of, category_from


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
