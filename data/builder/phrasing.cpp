// Phrasing: the Chinese text of a generated row.
#include "checks.h"
#include "generator.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace tavrel::build {

namespace {

// Short English words that join the words of a title-case name ("JSON with
// Comments"): fine before a capitalised word, untranslated elsewhere.
bool joiningWord(const QString& word) {
    static const QSet<QString> words{QStringLiteral("a"),   QStringLiteral("an"),  QStringLiteral("and"),
                                     QStringLiteral("by"),  QStringLiteral("for"), QStringLiteral("in"),
                                     QStringLiteral("of"),  QStringLiteral("on"),  QStringLiteral("or"),
                                     QStringLiteral("the"), QStringLiteral("to"),  QStringLiteral("with")};
    return words.contains(word);
}

// The lower-case phrases of words.tsv with a Chinese, as whole-word
// patterns, longest first.
const std::vector<std::pair<QRegularExpression, QString>>& translations() {
    static const std::vector<std::pair<QRegularExpression, QString>> table = [] {
        std::vector<std::pair<QRegularExpression, QString>> out;
        for (const auto& [english, chinese] : englishWords())
            if (!chinese.isEmpty())
                out.emplace_back(QRegularExpression(QStringLiteral("(?<![A-Za-z0-9_])%1(?![A-Za-z0-9_])")
                                                        .arg(QRegularExpression::escape(english))),
                                 chinese);
        return out;
    }();
    return table;
}

// `name` with its English phrases in Chinese ("%1" in a Chinese text stands
// for the extension in capitals); no space is left between two Chinese
// characters.
QString translate(QString name, const QString& ext) {
    for (const auto& [pattern, chinese] : translations())
        name.replace(pattern, chinese == QLatin1String("-")
                                  ? QString()
                                  : QString(chinese).replace(QLatin1String("%1"), ext.toUpper()));
    name = name.simplified();
    for (qsizetype i = 1; i + 1 < name.size(); ++i)
        if (name.at(i) == QLatin1Char(' ') && isHan(name.at(i - 1)) && isHan(name.at(i + 1)))
            name.remove(i--, 1);
    return name;
}

// Chinese names that name nothing.
bool emptyChineseName(const QString& name) {
    static const QSet<QString> names{QStringLiteral("未知"), QStringLiteral("数据"), QStringLiteral("文件"),
                                     QStringLiteral("文档")};
    return names.contains(name);
}

// A name of one lower-case word that is no English word the tables know
// ("zsh", "gnuplot", "cplint") is the name of a program or language.
QString properName(const QString& english) {
    static const QRegularExpression oneWord(QStringLiteral("^[a-z][a-z0-9.+-]+$"));
    static const QSet<QString> known = [] {
        QSet<QString> out;
        for (const auto& [word, chinese] : englishWords())
            if (!chinese.isEmpty()) out.insert(word);
        for (const QString& word : commonEnglishWords())
            out.insert(word);
        for (const auto& [id, category] : categories())
            for (const QString& word : category.englishWords)
                out.insert(word);
        for (const char* word :
             {"data", "executable", "bundle", "archive", "image", "file", "code", "binary"})
            out.insert(QLatin1String(word));
        return out;
    }();
    return oneWord.match(english).hasMatch() && !known.contains(english) ? english : QString();
}

} // namespace

QStringList untranslatedWords(const QString& text, const QString& name) {
    static const QRegularExpression token(QStringLiteral("[A-Za-z0-9]+"));
    static const QRegularExpression lower(QStringLiteral("^[a-z]{2,}$"));
    static const QSet<QString> kept = [] {
        QSet<QString> out;
        for (const auto& [english, chinese] : englishWords())
            if (chinese.isEmpty()) out.insert(english);
        return out;
    }();
    QStringList words;
    QStringList tokens;
    for (auto it = token.globalMatch(text); it.hasNext();)
        tokens << it.next().captured();
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString& word = tokens.at(i);
        if (!lower.match(word).hasMatch() || kept.contains(word) || name.contains(word)) continue;
        const bool beforeName = i + 1 < tokens.size() && !tokens.at(i + 1).at(0).isLower();
        if (joiningWord(word) && beforeName && i > 0) continue;
        words << word;
    }
    return words;
}

QString phraseFormat(const Format& format, const QString& ext) {
    const Category& category = categories().at(format.category);
    QString phrase;
    if (!format.chinese.isEmpty() && !emptyChineseName(format.chinese)) {
        phrase = fullWidthPunctuation(format.chinese);
    } else if (!format.english.isEmpty()) {
        // A name ending in a phrase words.tsv turns into a Chinese noun
        // ("ZX Spectrum cassette tape image": 磁带映像) needs no other;
        // otherwise the category's noun follows what is left of the name
        // without the words the noun says.
        const QString translated = translate(format.english, ext);
        if (isHan(translated.back())) {
            phrase = translated;
        } else {
            QStringList words = commonEnglishWords();
            words += category.englishWords;
            phrase = joinMixed(translate(stripTrailing(format.english, words), ext), category.noun);
        }
    }
    // A name that is only a generic word ("data", "document"), Chinese
    // words made of English ones with no name left ("floppy disk image":
    // 软盘映像, whose system?), or English words the table does not know
    // say nothing a user can use.
    const bool latinName = std::any_of(phrase.begin(), phrase.end(),
                                       [](QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); });
    if (phrase == category.noun || emptyChineseName(phrase)) return {};
    if (format.chinese.isEmpty() && !latinName) return {};
    if (!untranslatedWords(phrase, properName(format.english)).isEmpty()) return {};
    return phrase;
}

ExtensionRecord phraseRecord(const QString& ext, const std::vector<Format>& formats, const Context& context) {
    // The sentence: the likeliest format, then up to three others that name
    // formats not named yet.
    constexpr int kOthers = 3;
    const Format& main = formats.front();
    QStringList others;
    QSet<int> creditRanks;
    for (const Fact* f : main.facts)
        creditRanks.insert(context.info.value(f->source).rank);
    std::vector<const Format*> said{&main};
    bool more = false;
    for (size_t i = 1; i < formats.size(); ++i) {
        const Format& other = formats[i];
        if (other.phrase.isEmpty() || other.tier >= 5) continue;
        if (std::any_of(said.begin(), said.end(), [&](const Format* s) {
                return sameFormatName(*s, other) || samePhrasedFormat(s->phrase, other.phrase);
            }))
            continue;
        if (others.size() == kOthers) {
            more = true;
            break;
        }
        said.push_back(&other);
        others << other.phrase;
        for (const Fact* f : other.facts)
            creditRanks.insert(context.info.value(f->source).rank);
    }
    QString sentence = main.phrase;
    if (!others.isEmpty())
        sentence = joinMixed(sentence + QStringLiteral("；也可能是"), listOr(others)) +
                   (more ? QStringLiteral("等") : QString());
    sentence += QStringLiteral("。");

    // What opens it: the advice of the likeliest format's kind, for Windows
    // and for Linux.
    const Advice& advice = adviceTable().at(main.advice);
    const Category& category = categories().at(main.category);
    QStringList lines;
    lines << QStringLiteral("打开方式：Windows 上%1；Linux 上%2。").arg(advice.windows, advice.linux);
    if (!main.mime.isEmpty()) lines << QStringLiteral("MIME 类型：") + main.mime;
    lines << QStringLiteral("类别：") + category.label;
    if (!main.origin.isEmpty())
        lines << joinMixed(QStringLiteral("相关平台或厂商："), main.origin);
    else if (!main.chinese.isEmpty() && !main.english.isEmpty())
        lines << joinMixed(QStringLiteral("英文名称："), main.english);
    lines << kGeneratedNote;
    while (lines.size() < 5)
        lines << QString();

    QList<int> ranks = creditRanks.values();
    std::sort(ranks.begin(), ranks.end());
    QStringList credits;
    const bool chineseUsed =
        std::any_of(said.begin(), said.end(), [](const Format* f) { return !f->chinese.isEmpty(); });
    for (int r : ranks)
        credits << context.sources[r].credit;
    if (chineseUsed && !credits.contains(context.mimeCredit)) credits.prepend(context.mimeCredit);

    ExtensionRecord r;
    r.kuozhanming = ext;
    r.xinxi1 = sentence;
    r.xinxi2 = lines[0];
    r.xinxi3 = lines[1];
    r.xinxi4 = lines[2];
    r.xinxi5 = lines[3];
    r.xinxi6 = lines[4];
    r.mingxie = credits.join(QStringLiteral("、"));
    r.lianjie = programPages().value(advice.link);
    return r;
}

} // namespace tavrel::build
