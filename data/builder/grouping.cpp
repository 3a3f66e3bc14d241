// Grouping: which facts of one extension name the same format, and what
// each format's MIME type, category, names and origin are.
#include "generator.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <tuple>

namespace tavrel::build {

namespace {

// Categories that say little: a format named by a more telling one wins.
bool weakCategory(const QString& category) {
    return category == QLatin1String("data") || category == QLatin1String("other") ||
           category == QLatin1String("media") || category == QLatin1String("related");
}

// What a format's name says without spelling, case, parenthesised remarks,
// further names after a comma, or trailing generic words: "(G)AWK" and
// "awk, nawk, gawk" both give "awk".
QString genericNameKey(QString name) {
    static const QRegularExpression remarks(QStringLiteral("\\([^)]*\\)"));
    name.remove(remarks);
    name = name.section(QLatin1Char(','), 0, 0).toLower().trimmed();
    name.replace(QLatin1Char('+'), QLatin1Char('p'));
    name.replace(QLatin1Char('#'), QStringLiteral("sharp"));
    static const QStringList words = [] {
        QStringList all = commonEnglishWords();
        for (const auto& [id, c] : categories())
            all += c.englishWords;
        return all;
    }();
    name = stripTrailing(name, words);
    QString key;
    for (QChar c : name)
        if (c.isLetterOrNumber()) key += c;
    return key;
}

bool genericMime(const QString& mime) {
    static const QSet<QString> generic{
        QString(),
        QStringLiteral("application/octet-stream"),
        QStringLiteral("application/unknown"),
        QStringLiteral("text/plain"),
        QStringLiteral("application/xml"),
        QStringLiteral("text/xml"),
        QStringLiteral("application/json"),
        QStringLiteral("application/zip"),
        QStringLiteral("application/x-zip-compressed"),
        QStringLiteral("application/x-executable"),
        QStringLiteral("application/x-binary"),
    };
    return generic.contains(mime);
}

// English names that name no format: a generic word of an emulator's media
// list, an FFmpeg reader of picture sequences, an icon theme's program.
bool usableEnglishName(const Fact& fact) {
    static const QRegularExpression notAName(
        QStringLiteral("^(Emulator\\b|image2 sequence$|piped |Tele-typewriter$|video$|audio$)"));
    // A name with ";" is a fragment of a longer description (libmagic).
    if (fact.name.isEmpty() || fact.category == QLatin1String("related") ||
        fact.name.contains(QLatin1Char(';')))
        return false;
    return !notAName.match(fact.name).hasMatch();
}

// A name without its parenthesised remarks ("Sega 8/16-bit (Various)",
// "Tracker formats (libopenmpt)"): they name readers and variants, not the
// format.
QString withoutRemarks(QString name) {
    static const QRegularExpression remarks(QStringLiteral("\\s*\\([^)]*\\)"));
    const QString bare = name.remove(remarks).simplified();
    return bare;
}

// The kind of advice.tsv that fits a format: the program whose data set
// knows the format opens it; else its category's.
QString adviceKind(const Format& format) {
    const auto from = [&](const char* source) {
        return std::any_of(format.facts.begin(), format.facts.end(),
                           [&](const Fact* f) { return f->source == QLatin1String(source); });
    };
    const bool gameOrMedia =
        format.category == QLatin1String("game") || format.category == QLatin1String("diskimage");
    if ((from("mame") || from("libretro")) && gameOrMedia) return QStringLiteral("emulator");
    if (from("libreoffice")) return QStringLiteral("libreoffice");
    if (from("gdal")) return QStringLiteral("gdal");
    if (from("openbabel")) return QStringLiteral("openbabel");
    return format.category;
}

int findRoot(std::vector<int>& parent, int i) {
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

// Facts that share a specific MIME type, its subtype or a name are one
// format: the groups of `list`, each in `list`'s order.
std::vector<std::vector<const Fact*>> sameFormat(const std::vector<const Fact*>& list,
                                                 const Context& context) {
    const int n = int(list.size());
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    // "audio/x-wav" and "audio/wav", "chemical/x-xyz" and "x-chemical/x-xyz"
    // are one type under two spellings.
    static const QRegularExpression unofficial(QStringLiteral("^(x-|x\\.)"));
    QHash<QString, int> firstByMime, firstBySubtype, firstByName;
    for (int i = 0; i < n; ++i) {
        const QString canonical = context.canonicalMime(list[i]->mime);
        const QString mime = genericMime(canonical) ? QString() : canonical;
        const QString subtype = mime.section(QLatin1Char('/'), 1).remove(unofficial);
        const QString nameKey = genericNameKey(list[i]->name);
        for (auto [map, key] : {std::pair{&firstByMime, mime}, std::pair{&firstBySubtype, subtype},
                                std::pair{&firstByName, nameKey}}) {
            if (key.isEmpty()) continue;
            const auto it = map->constFind(key);
            if (it == map->constEnd())
                map->insert(key, i);
            else
                parent[findRoot(parent, i)] = findRoot(parent, *it);
        }
    }
    std::map<int, std::vector<const Fact*>> byRoot;
    for (int i = 0; i < n; ++i)
        byRoot[findRoot(parent, i)].push_back(list[i]);
    std::vector<std::vector<const Fact*>> out;
    for (auto& [root, group] : byRoot)
        out.push_back(std::move(group));
    return out;
}

// The format's score, MIME type, category, names and origin from its facts.
Format describeGroup(std::vector<const Fact*> facts, const Context& context) {
    Format format;
    format.facts = std::move(facts);
    QSet<QString> counted;
    format.rank = context.info.value(format.facts.front()->source).rank;
    for (const Fact* f : format.facts) {
        if (!counted.contains(f->source)) format.score += context.info.value(f->source).weight;
        counted.insert(f->source);
    }
    // The MIME type of the heaviest source that gives a specific one.
    int bestWeight = -1;
    bool bestGeneric = true;
    for (const Fact* f : format.facts) {
        const QString mime = context.canonicalMime(f->mime);
        if (mime.isEmpty()) continue;
        const int weight = context.info.value(f->source).weight;
        const bool generic = genericMime(mime);
        if ((bestGeneric && !generic) || (generic == bestGeneric && weight > bestWeight)) {
            format.mime = mime;
            bestWeight = weight;
            bestGeneric = generic;
        }
    }
    for (const Fact* f : format.facts) {
        // A generic type's name ("纯文本文档" of text/plain) names no format.
        if (format.chinese.isEmpty() && !genericMime(context.canonicalMime(f->mime)))
            format.chinese = context.names.chinese.value(context.canonicalMime(f->mime));
        if (format.english.isEmpty() && usableEnglishName(*f)) format.english = withoutRemarks(f->name);
        if (format.origin.isEmpty()) format.origin = f->origin;
        if (format.category.isEmpty() || (weakCategory(format.category) && !weakCategory(f->category)))
            format.category = f->category;
    }
    if (!format.mime.isEmpty() && context.names.chinese.contains(format.mime))
        format.chinese = context.names.chinese.value(format.mime);
    // Only a MIME type: the name that facts of other extensions give it.
    if (format.english.isEmpty() && context.namedMime.contains(format.mime))
        format.english = withoutRemarks(context.namedMime.value(format.mime)->name);
    // A "Chinese" name with no Chinese in it ("MSX ROM") is only an English
    // one.
    if (std::none_of(format.chinese.begin(), format.chinese.end(), isHan)) {
        if (format.english.isEmpty()) format.english = format.chinese;
        format.chinese.clear();
    }
    // "Related" says only that an icon theme ties the extension to a
    // program; a format named by other facts is some file of it.
    if (format.category == QLatin1String("related")) format.category = QStringLiteral("other");
    format.advice = adviceKind(format);
    return format;
}

} // namespace

Context::Context(const std::vector<FactSource>& sources, const std::vector<Fact>& facts,
                 const MimeNames& names)
    : sources(sources), names(names) {
    mimeCredit = QStringLiteral("shared-mime-info");
    for (int i = 0; i < int(sources.size()); ++i) {
        info.insert(sources[i].id, {i, sources[i].weight, sources[i].credit});
        if (sources[i].id == QLatin1String("shared-mime-info")) mimeCredit = sources[i].credit;
    }
    for (const Fact& f : facts) {
        const QString mime = canonicalMime(f.mime);
        if (genericMime(mime) || !usableEnglishName(f)) continue;
        const Fact*& best = namedMime[mime];
        const auto key = [&](const Fact* x) {
            return std::tuple(info.value(x->source).rank, x->name, x->ext);
        };
        if (!best || key(&f) < key(best)) best = &f;
    }
}

QString Context::canonicalMime(const QString& mime) const {
    const QString lower = mime.toLower();
    return names.alias.value(lower, lower);
}

bool sameFormatName(const Format& a, const Format& b) {
    if (a.phrase == b.phrase) return true;
    const QString x = genericNameKey(a.english.isEmpty() ? a.phrase : a.english);
    const QString y = genericNameKey(b.english.isEmpty() ? b.phrase : b.english);
    if (x.size() < 3 || y.size() < 3) return x == y && !x.isEmpty();
    return x.contains(y) || y.contains(x);
}

std::vector<Format> groupFormats(std::vector<const Fact*> list, const Context& context) {
    // Most trusted source first, then by content: the order facts arrive in
    // changes nothing.
    std::sort(list.begin(), list.end(), [&](const Fact* a, const Fact* b) {
        const int ra = context.info.value(a->source).rank;
        const int rb = context.info.value(b->source).rank;
        if (ra != rb) return ra < rb;
        return std::tie(a->name, a->mime, a->category, a->origin) <
               std::tie(b->name, b->mime, b->category, b->origin);
    });
    std::vector<Format> formats;
    for (auto& group : sameFormat(list, context))
        formats.push_back(describeGroup(std::move(group), context));
    return formats;
}

} // namespace tavrel::build
