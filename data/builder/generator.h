#pragma once

// The pieces of generate(), in the order it runs them for one extension:
// grouping (which facts name the same format), phrasing the format's name,
// ranking (which format a user most likely has), phrasing the row.

#include "kxsbuild.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace tavrel::build {

// What the builder says about a category (a row of categories.tsv).
struct Category {
    QString noun;             // follows a format's name in 信息1: "图像"
    QString label;            // the 类别 line
    QStringList englishWords; // trailing words of a name that the noun already says
    QString programs;         // what opens such files, where that can be said of all of them
};

// The table, by category id.
const std::map<QString, Category>& categories();

// A data set's place in the order of trust, its weight and its credit line.
struct SourceInfo {
    int rank = 0;
    int weight = 1;
    QString credit;
};

// What the pieces share: the sources and the Chinese MIME names.
struct Context {
    Context(const std::vector<FactSource>& sources, const MimeNames& names);
    QString canonicalMime(const QString& mime) const; // lower case, alias resolved
    const std::vector<FactSource>& sources;
    const MimeNames& names;
    QHash<QString, SourceInfo> info; // by source id
    QString mimeCredit;              // how shared-mime-info is credited
};

// The facts of one extension that name the same format.
struct Format {
    std::vector<const Fact*> facts; // in the sources' order of trust
    int score = 0;                  // sum of the weights of its sources
    int rank = 0;                   // the most trusted source's place
    QString mime;
    QString category;
    QString english;
    QString chinese;
    QString origin;
    QString phrase; // the format's name with its category's noun
};

// Grouping: the facts of one extension (any order) as formats, each with
// its MIME type, category, names and origin chosen.
std::vector<Format> groupFormats(std::vector<const Fact*> facts, const Context& context);

// Phrasing a format: its Chinese or English name with the category's noun.
QString phraseFormat(const Format& format, const QString& ext);

// Ranking: the likeliest format first.
void rankFormats(std::vector<Format>& formats);

// Phrasing the row: the sentence of 信息1, the advice and facts lines, the
// credits.
ExtensionRecord phraseRecord(const QString& ext, const std::vector<Format>& formats, const Context& context);

// Text helpers.
bool isHan(QChar c);
QString joinMixed(const QString& a, const QString& b); // a space between a Chinese and a Latin side
QString listOr(const QStringList& items);              // "甲、乙或丙"
// Words that end many English format names without telling them apart.
const QStringList& commonEnglishWords();
// `name` without trailing `words` (any order, ignoring case), never emptied.
QString stripTrailing(QString name, const QStringList& words);

} // namespace tavrel::build
