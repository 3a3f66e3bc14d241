"""ExifTool: file types, descriptions and MIME types."""

import re
import subprocess

from common import clean, key_of, category_from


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
