#include "core/files/gbk.h"

#include <windows.h>

#include <string>

namespace tavrel::gbk {

namespace {
constexpr UINT kCodePage = 936;

// Encodes one UTF-16 unit; empty when code page 936 has no code for it.
QByteArray encodeUnit(QChar c) {
    if (c.unicode() < 0x80) return QByteArray(1, char(c.unicode()));
    if (c.isSurrogate()) return {};
    const wchar_t wide = wchar_t(c.unicode());
    char buffer[4] = {};
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &wide, 1, buffer, sizeof buffer,
                                      nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return {};
    return QByteArray(buffer, n);
}
} // namespace

QByteArray encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append('?');
            ++i;
            continue;
        }
        const QByteArray bytes = encodeUnit(c);
        out.append(bytes.isEmpty() ? QByteArray(1, '?') : bytes);
    }
    return out;
}

QString decode(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    const int n = MultiByteToWideChar(kCodePage, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    std::wstring wide(size_t(n), L'\0');
    MultiByteToWideChar(kCodePage, 0, bytes.constData(), int(bytes.size()), wide.data(), n);
    return QString::fromWCharArray(wide.data(), n);
}

int charCode(QChar c) {
    const QByteArray bytes = encodeUnit(c);
    if (bytes.isEmpty()) return '?';
    if (bytes.size() == 1) return static_cast<unsigned char>(bytes.at(0));
    return static_cast<unsigned char>(bytes.at(0)) * 256 + static_cast<unsigned char>(bytes.at(1)) - 65536;
}

} // namespace tavrel::gbk
