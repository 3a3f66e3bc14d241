#include "generator.h"

namespace tavrel::build {

const QStringList& commonEnglishWords() {
    static const QStringList words{QStringLiteral("file format"), QStringLiteral("format"),
                                   QStringLiteral("files"), QStringLiteral("file"), QStringLiteral("data")};
    return words;
}

QString stripTrailing(QString name, const QStringList& words) {
    for (bool again = true; again;) {
        again = false;
        for (const QString& word : words) {
            if (name.size() > word.size() && name.endsWith(word, Qt::CaseInsensitive) &&
                name.at(name.size() - word.size() - 1) == QLatin1Char(' ')) {
                name.chop(word.size() + 1);
                name = name.trimmed();
                again = true;
            }
        }
    }
    return name;
}

bool isHan(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF) ||
           c.isSurrogate();
}

QString joinMixed(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return a + b;
    const auto latin = [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; };
    const bool needSpace = (isHan(a.back()) && latin(b.front())) || (latin(a.back()) && isHan(b.front()));
    return needSpace ? a + QLatin1Char(' ') + b : a + b;
}

QString listOr(const QStringList& items) {
    if (items.size() < 2) return items.join(QString());
    QString out = items.first();
    for (qsizetype i = 1; i + 1 < items.size(); ++i)
        out += QStringLiteral("、") + items.at(i);
    return joinMixed(out + QStringLiteral("或"), items.back());
}

QString fullWidthPunctuation(const QString& text) {
    static const QString ascii = QStringLiteral(",;:?!");
    static const QString wide = QStringLiteral("，；：？！");
    QString out = text;
    const auto hanAt = [&](qsizetype i) { return i >= 0 && i < out.size() && isHan(out.at(i)); };
    // Parentheses in pairs: a pair next to or around Chinese text turns
    // full-width as a whole.
    for (qsizetype open = out.indexOf(QLatin1Char('(')); open >= 0;
         open = out.indexOf(QLatin1Char('('), open + 1)) {
        const qsizetype close = out.indexOf(QLatin1Char(')'), open + 1);
        if (close < 0) break;
        bool chinese = hanAt(open - 1) || hanAt(close + 1);
        for (qsizetype i = open + 1; i < close && !chinese; ++i)
            chinese = isHan(out.at(i));
        if (chinese) {
            out[open] = QChar(0xFF08);
            out[close] = QChar(0xFF09);
        }
    }
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qsizetype k = ascii.indexOf(out.at(i));
        if (k >= 0 && (hanAt(i - 1) || hanAt(i + 1)))
            out[i] = wide.at(k);
        else if ((out.at(i) == QLatin1Char('(') || out.at(i) == QLatin1Char(')')) &&
                 (hanAt(i - 1) || hanAt(i + 1)))
            out[i] = QChar(out.at(i) == QLatin1Char('(') ? 0xFF08 : 0xFF09);
    }
    return out;
}

} // namespace tavrel::build
