// Ranking: which of the formats of one extension an ordinary user of Windows
// or a phone most likely has in front of him.
#include "generator.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace tavrel::build {

namespace {

bool onlyFrom(const Format& f, const QSet<QString>& sources) {
    return std::all_of(f.facts.begin(), f.facts.end(),
                       [&](const Fact* x) { return sources.contains(x->source); });
}

bool inCategory(const Format& f, std::initializer_list<const char*> ids) {
    return std::any_of(ids.begin(), ids.end(),
                       [&](const char* id) { return f.category == QLatin1String(id); });
}

const QSet<QString> kIconThemes{QStringLiteral("material-icon-theme"), QStringLiteral("vscode-icons"),
                                QStringLiteral("file-icons")};
const QSet<QString> kMimeLists{QStringLiteral("mime-db"), QStringLiteral("mime-types-data"),
                               QStringLiteral("media-types")};

struct Rule {
    int tier;
    std::function<bool(const Format&)> applies;
};

// The rules, first match wins; a lower tier is likelier. Formats the
// builder cannot name come last whatever their sources say.
const std::vector<Rule>& rules() {
    static const std::vector<Rule> table{
        // No name a user could tell apart: never the answer.
        {6, [](const Format& f) { return f.phrase.isEmpty(); }},
        // An icon theme's guess: editors pick icons by extension without
        // knowing the format.
        {5, [](const Format& f) { return onlyFrom(f, kIconThemes); }},
        // Media of emulated systems and game engines' data: met by the few
        // who collect old games.
        {4,
         [](const Format& f) {
             return f.advice == QLatin1String("emulator") || f.category == QLatin1String("game");
         }},
        // Chemical and other scientific data: met in laboratories.
        {3,
         [](const Format& f) {
             return inCategory(f, {"chemistry"}) || f.mime.startsWith(QLatin1String("chemical/"));
         }},
        // Only registered as a MIME type: many registrations name formats
        // that no program a user has ever writes.
        {2, [](const Format& f) { return onlyFrom(f, kMimeLists); }},
        // Files of developers, designers and engineers.
        {1,
         [](const Format& f) {
             return inCategory(f, {"code", "markup", "config", "textdata", "library", "database",
                                   "certificate", "cad", "model3d", "gis", "data", "other", "related"});
         }},
        // Everything desktop programs and phones create: documents,
        // pictures, music, video, archives, fonts, mail, installers.
        {0, [](const Format&) { return true; }},
    };
    return table;
}

} // namespace

void rankFormats(std::vector<Format>& formats, const QString& ext) {
    for (Format& f : formats)
        for (const Rule& rule : rules())
            if (rule.applies(f)) {
                f.tier = rule.tier;
                break;
            }
    // For a short key (four characters or fewer) the tier decides before
    // the weight of the sources: such keys are shared by many formats, and
    // the one a user meets is the everyday one. For a longer key the first
    // three tiers count as one, so the weight of the sources decides among
    // them.
    const bool shortKey = ext.size() <= 4;
    const auto tierOf = [&](const Format& f) { return shortKey || f.tier > 2 ? f.tier : 0; };
    std::stable_sort(formats.begin(), formats.end(), [&](const Format& a, const Format& b) {
        if (tierOf(a) != tierOf(b)) return tierOf(a) < tierOf(b);
        if (a.score != b.score) return a.score > b.score;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.phrase < b.phrase;
    });
}

} // namespace tavrel::build
