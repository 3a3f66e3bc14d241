#include "core/lookup/pinyin.h"

#include "core/files/gbk.h"

#include <array>

namespace tavrel {

namespace {

struct InitialRow {
    int lowerBound; // GBK code of the first character of the row
    char initial;
};

// Lower bounds on GBK codes (unsigned) of the rows of initials; a code
// belongs to the last row whose bound it reaches. I, U and V have no row.
constexpr std::array<InitialRow, 23> kRows{{
    {0xB0A1, 'A'}, {0xB0C5, 'B'}, {0xB2C1, 'C'}, {0xB4EE, 'D'}, {0xB6EA, 'E'}, {0xB7A2, 'F'},
    {0xB8C1, 'G'}, {0xB9FE, 'H'}, {0xBBF7, 'J'}, {0xBFA6, 'K'}, {0xC0AC, 'L'}, {0xC2E8, 'M'},
    {0xC4C3, 'N'}, {0xC5B6, 'O'}, {0xC5BE, 'P'}, {0xC6DA, 'Q'}, {0xC8BB, 'R'}, {0xC8F6, 'S'},
    {0xCBFA, 'T'}, {0xCDDA, 'W'}, {0xCEF4, 'X'}, {0xD1B9, 'Y'}, {0xD4D1, 'Z'},
}};

QChar initialOf(QChar c) {
    const int code = gbk::charCode(c);
    if (code < 0) {
        const int unsignedCode = code + 65536;
        if (unsignedCode < kRows.front().lowerBound) return QLatin1Char('0');
        char initial = kRows.front().initial;
        for (const InitialRow& row : kRows) {
            if (unsignedCode < row.lowerBound) break;
            initial = row.initial;
        }
        return QLatin1Char(initial);
    }
    if (code >= 'a' && code <= 'z') return QLatin1Char(char(code - 'a' + 'A'));
    if (code >= 'A' && code <= 'Z') return QLatin1Char(char(code));
    // Characters GBK cannot represent were replaced by "?" before the test.
    if (code == '?') return QLatin1Char('?');
    return c;
}

} // namespace

QString py(const QString& text) {
    if (text.isEmpty()) return {};
    return QString(initialOf(text.at(0)));
}

QString trimSpaces(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QString normaliseQuery(const QString& text) {
    const QString trimmed = trimSpaces(text);
    if (trimmed.isEmpty()) return trimmed;
    const QChar first = trimmed.at(0);
    if (first >= QLatin1Char('0') && first <= QLatin1Char('9')) return trimmed;
    QString converted;
    converted.reserve(trimmed.size());
    for (QChar c : trimmed)
        converted.append(initialOf(c));
    return converted;
}

} // namespace tavrel
