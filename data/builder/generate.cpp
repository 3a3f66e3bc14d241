#include "generator.h"

#include <QSet>

namespace tavrel::build {

namespace {

// Keys that differ only by "-" and "_" ("sublime-project",
// "sublime_project") are spellings of one extension.
QString spellingKey(const QString& key) {
    QString folded = key.toLower();
    folded.replace(QLatin1Char('_'), QLatin1Char('-'));
    return folded;
}

// The facts by key, the spellings of one extension under the one that its
// facts weigh most (then the one with fewer "_", then the smaller), sorted
// by key.
std::map<QString, std::vector<const Fact*>> factsByKey(const std::vector<Fact>& facts,
                                                       const Context& context) {
    std::map<QString, std::vector<const Fact*>> byExt;
    for (const Fact& f : facts)
        byExt[f.ext].push_back(&f);
    std::map<QString, QString> chosen; // spelling key -> key
    for (const auto& [ext, list] : byExt) {
        const auto [it, fresh] = chosen.emplace(spellingKey(ext), ext);
        if (fresh) continue;
        const auto weight = [&](const QString& key) {
            int sum = 0;
            for (const Fact* f : byExt.at(key))
                sum += context.info.value(f->source).weight;
            return sum;
        };
        const QString& other = it->second;
        const auto better = [&](const QString& a, const QString& b) {
            if (weight(a) != weight(b)) return weight(a) > weight(b);
            if (a.count(QLatin1Char('_')) != b.count(QLatin1Char('_')))
                return a.count(QLatin1Char('_')) < b.count(QLatin1Char('_'));
            return a < b;
        };
        if (better(ext, other)) it->second = ext;
    }
    std::map<QString, std::vector<const Fact*>> out;
    for (const auto& [ext, list] : byExt) {
        auto& target = out[chosen.at(spellingKey(ext))];
        target.insert(target.end(), list.begin(), list.end());
    }
    return out;
}

} // namespace

std::vector<ExtensionRecord> generate(const std::vector<FactSource>& sources, const std::vector<Fact>& facts,
                                      const MimeNames& names, QStringList* leftOut) {
    const Context context(sources, facts, names);
    std::vector<ExtensionRecord> out;
    for (const auto& [ext, list] : factsByKey(facts, context)) {
        std::vector<Format> formats = groupFormats(list, context);
        for (Format& format : formats)
            format.phrase = phraseFormat(format, ext);
        rankFormats(formats, ext);
        // No row where no data set names the format.
        if (formats.front().phrase.isEmpty()) {
            if (leftOut) *leftOut << ext;
            continue;
        }
        out.push_back(phraseRecord(ext, formats, context));
    }
    return out;
}

std::vector<ExtensionRecord> merge(const std::vector<ExtensionRecord>& own,
                                   const std::vector<ExtensionRecord>& imported) {
    std::vector<ExtensionRecord> out = own;
    QSet<QString> keys;
    for (const ExtensionRecord& r : own)
        keys.insert(spellingKey(r.kuozhanming));
    for (const ExtensionRecord& r : imported) {
        const QString folded = spellingKey(r.kuozhanming);
        if (keys.contains(folded)) continue;
        keys.insert(folded);
        out.push_back(r);
    }
    return out;
}

} // namespace tavrel::build
