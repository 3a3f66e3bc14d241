#pragma once

#include <QByteArray>
#include <QChar>

// The one piece of GBK that each system does its own way (ICU through Qt on
// Linux, code page 936 of the Windows API on Windows).
namespace tavrel::gbk::detail {

// Encodes one UTF-16 unit; empty when GBK has no code for it (a surrogate
// half included).
QByteArray encodeUnit(QChar c);

} // namespace tavrel::gbk::detail
