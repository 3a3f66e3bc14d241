#include "core/files/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tavrel::gbk {

namespace {
constexpr char kQuestionMark = '?';

// Encodes one UTF-16 unit; empty when GBK has no code for it.
QByteArray encodeUnit(QChar c) {
    if (c.unicode() < 0x80) return QByteArray(1, char(c.unicode()));
    if (c.isSurrogate()) return {};
    // One converter per thread, reset before each use: opening an ICU
    // converter costs far more than converting one character.
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    encoder.resetState();
    QByteArray bytes = encoder.encode(QStringView(&c, 1));
    if (encoder.hasError()) {
        // The error flag survives resetState(); start afresh after one.
        encoder = QStringEncoder("GBK", QStringConverter::Flag::Stateless);
        return {};
    }
    return bytes;
}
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
        const QByteArray bytes = encodeUnit(c);
        if (bytes.isEmpty())
            out.append(kQuestionMark);
        else
            out.append(bytes);
    }
    return out;
}

QString decode(const QByteArray& bytes) {
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    decoder.resetState();
    return decoder.decode(bytes);
}

int charCode(QChar c) {
    const QByteArray bytes = encodeUnit(c);
    if (bytes.isEmpty()) return kQuestionMark;
    if (bytes.size() == 1) return static_cast<unsigned char>(bytes.at(0));
    const int lead = static_cast<unsigned char>(bytes.at(0));
    const int trail = static_cast<unsigned char>(bytes.at(1));
    return lead * 256 + trail - 65536;
}

} // namespace tavrel::gbk
