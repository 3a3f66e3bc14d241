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
};

// The table, by category id.
const std::map<QString, Category>& categories();

// What opens the files of a kind (a row of advice.tsv).
struct Advice {
    QString windows; // after "Windows 上"
    QString linux;   // after "Linux 上"
    QString link;    // the program whose official page 下载链接 gets (may be empty)
};

// By kind: every category id, and the kinds a format's sources give it.
const std::map<QString, Advice>& adviceTable();

// Official pages by program name (programs.tsv).
const QHash<QString, QString>& programPages();

// English words of format names and their Chinese (words.tsv), longest
// first; an empty Chinese marks a lower-case name kept as it is.
const std::vector<std::pair<QString, QString>>& englishWords();

// A data set's place in the order of trust, its weight and its credit line.
struct SourceInfo {
    int rank = 0;
    int weight = 1;
    QString credit;
};

// What the pieces share: the sources, the Chinese MIME names and, for a
// fact that gives only a MIME type, the name other facts give that type.
struct Context {
    Context(const std::vector<FactSource>& sources, const std::vector<Fact>& facts, const MimeNames& names);
    QString canonicalMime(const QString& mime) const; // lower case, alias resolved
    const std::vector<FactSource>& sources;
    const MimeNames& names;
    QHash<QString, SourceInfo> info;       // by source id
    QString mimeCredit;                    // how shared-mime-info is credited
    QHash<QString, const Fact*> namedMime; // MIME type -> the most trusted fact naming it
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
    QString phrase; // the format's name with its category's noun; empty: the facts name no format
    QString advice; // the kind of advice.tsv that fits it
    int tier = 0;   // of the ranking rules: lower is likelier
};

// Grouping: the facts of one extension (any order) as formats, each with
// its MIME type, category, names and origin chosen.
std::vector<Format> groupFormats(std::vector<const Fact*> facts, const Context& context);

// Whether two formats of one extension are the same under two names:
// equal names, or one name within the other ("Roff" and "Roff Manpage").
bool sameFormatName(const Format& a, const Format& b);

// Phrasing a format: its Chinese or English name with the category's noun,
// or an empty text when its facts give no name a user could tell apart (an
// icon theme's guess, a bare MIME registration, a generic word).
QString phraseFormat(const Format& format, const QString& ext);

// Ranking: the likeliest format first (the rules are in ranking.cpp). Sets
// each format's tier.
void rankFormats(std::vector<Format>& formats, const QString& ext);

// Lower-case English words in `text` that words.tsv neither translates nor
// keeps as names, nor is the one-word `name` of the format.
QStringList untranslatedWords(const QString& text, const QString& name = {});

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
