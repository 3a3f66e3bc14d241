"""FFmpeg: (de)muxer long names, common extensions and MIME types."""

import re
import subprocess

from common import clean, key_of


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
