"""LibreOffice: the document types its type detection knows."""

import glob
import os
import xml.etree.ElementTree as ET

from common import clean, key_of, category_from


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
