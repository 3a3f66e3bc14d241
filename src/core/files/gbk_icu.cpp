#include "core/files/gbk.h"
#include "core/files/gbkunit.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tavrel::gbk {

QByteArray detail::encodeUnit(QChar c) {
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

QString decode(const QByteArray& bytes) {
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    decoder.resetState();
    return decoder.decode(bytes);
}

} // namespace tavrel::gbk
