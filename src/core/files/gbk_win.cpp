#include "core/files/gbk.h"
#include "core/files/gbkunit.h"

#include <windows.h>

#include <string>

namespace tavrel::gbk {

namespace {
constexpr UINT kCodePage = 936;
} // namespace

QByteArray detail::encodeUnit(QChar c) {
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

QString decode(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    const int n = MultiByteToWideChar(kCodePage, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    std::wstring wide(size_t(n), L'\0');
    MultiByteToWideChar(kCodePage, 0, bytes.constData(), int(bytes.size()), wide.data(), n);
    return QString::fromWCharArray(wide.data(), n);
}

} // namespace tavrel::gbk
