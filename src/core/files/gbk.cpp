#include "core/files/gbk.h"

#include "core/files/gbkunit.h"

namespace tavrel::gbk {

namespace {
constexpr char kQuestionMark = '?';
} // namespace

QByteArray encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out.append(char(c.unicode()));
            continue;
        }
        // A surrogate pair is one character; GBK has none of them.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(kQuestionMark);
            ++i;
            continue;
        }
        const QByteArray bytes = detail::encodeUnit(c);
        if (bytes.isEmpty())
            out.append(kQuestionMark);
        else
            out.append(bytes);
    }
    return out;
}

int charCode(QChar c) {
    const QByteArray bytes = detail::encodeUnit(c);
    if (bytes.isEmpty()) return kQuestionMark;
    if (bytes.size() == 1) return static_cast<unsigned char>(bytes.at(0));
    const int lead = static_cast<unsigned char>(bytes.at(0));
    const int trail = static_cast<unsigned char>(bytes.at(1));
    return lead * 256 + trail - 65536;
}

} // namespace tavrel::gbk
