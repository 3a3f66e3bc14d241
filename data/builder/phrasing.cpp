// Phrasing: the Chinese text of a generated row.
#include "generator.h"

#include <QSet>

#include <algorithm>

namespace tavrel::build {

namespace {

// A format's name with the noun of its category: "Hasselblad 相机 RAW 图像".
QString describe(const QString& english, const Category& category) {
    QStringList words = commonEnglishWords();
    words += category.englishWords;
    return joinMixed(stripTrailing(english, words), category.noun);
}

} // namespace

QString phraseFormat(const Format& format, const QString& ext) {
    const Category& category = categories().at(format.category);
    if (!format.chinese.isEmpty()) return fullWidthPunctuation(format.chinese);
    if (!format.english.isEmpty()) return describe(format.english, category);
    if (!format.mime.isEmpty())
        return joinMixed(QStringLiteral("MIME 类型为 %1 的").arg(format.mime), category.noun);
    return joinMixed(joinMixed(ext.toUpper(), QStringLiteral("格式的")), category.noun);
}

ExtensionRecord phraseRecord(const QString& ext, const std::vector<Format>& formats, const Context& context) {
    // The sentence: the likeliest format, then up to three others.
    constexpr int kOthers = 3;
    const Format& main = formats.front();
    QStringList others;
    QSet<QString> said{main.phrase};
    QSet<int> creditRanks;
    for (const Fact* f : main.facts)
        creditRanks.insert(context.info.value(f->source).rank);
    bool more = false;
    for (size_t i = 1; i < formats.size(); ++i) {
        if (said.contains(formats[i].phrase)) continue;
        if (others.size() == kOthers) {
            more = true;
            break;
        }
        said.insert(formats[i].phrase);
        others << formats[i].phrase;
        for (const Fact* f : formats[i].facts)
            creditRanks.insert(context.info.value(f->source).rank);
    }
    QString sentence = main.phrase;
    if (!others.isEmpty())
        sentence = joinMixed(sentence + QStringLiteral("；也可能是"), listOr(others)) +
                   (more ? QStringLiteral("等") : QString());
    sentence += QStringLiteral("。");

    const Category& category = categories().at(main.category);
    QStringList lines;
    if (!category.programs.isEmpty()) lines << QStringLiteral("打开方式：") + category.programs;
    if (!main.mime.isEmpty()) lines << QStringLiteral("MIME 类型：") + main.mime;
    lines << QStringLiteral("类别：") + category.label;
    if (!main.origin.isEmpty())
        lines << joinMixed(QStringLiteral("相关平台或厂商："), main.origin);
    else if (!main.chinese.isEmpty() && !main.english.isEmpty())
        lines << joinMixed(QStringLiteral("英文名称："), main.english);
    lines << QStringLiteral("本条根据公开的格式资料自动整理，仅供参考。");
    while (lines.size() < 5)
        lines << QString();

    QList<int> ranks = creditRanks.values();
    std::sort(ranks.begin(), ranks.end());
    QStringList credits;
    bool chineseUsed = !main.chinese.isEmpty();
    for (const Format& f : formats)
        if (said.contains(f.phrase) && !f.chinese.isEmpty()) chineseUsed = true;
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
    return r;
}

} // namespace tavrel::build
