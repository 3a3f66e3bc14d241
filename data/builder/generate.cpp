#include "generator.h"

#include <QSet>

namespace tavrel::build {

std::vector<ExtensionRecord> generate(const std::vector<FactSource>& sources, const std::vector<Fact>& facts,
                                      const MimeNames& names) {
    const Context context(sources, names);
    std::map<QString, std::vector<const Fact*>> byExt; // sorted by key
    for (const Fact& f : facts)
        byExt[f.ext].push_back(&f);

    std::vector<ExtensionRecord> out;
    out.reserve(byExt.size());
    for (const auto& [ext, list] : byExt) {
        std::vector<Format> formats = groupFormats(list, context);
        for (Format& format : formats)
            format.phrase = phraseFormat(format, ext);
        rankFormats(formats);
        out.push_back(phraseRecord(ext, formats, context));
    }
    return out;
}

std::vector<ExtensionRecord> merge(const std::vector<ExtensionRecord>& own,
                                   const std::vector<ExtensionRecord>& imported) {
    std::vector<ExtensionRecord> out = own;
    QSet<QString> keys;
    for (const ExtensionRecord& r : own)
        keys.insert(r.kuozhanming.toLower());
    for (const ExtensionRecord& r : imported) {
        const QString folded = r.kuozhanming.toLower();
        if (keys.contains(folded)) continue;
        keys.insert(folded);
        out.push_back(r);
    }
    return out;
}

} // namespace tavrel::build
