#pragma once

#include <QByteArray>
#include <QString>

// The system ANSI code page of the users' machines is GBK (code page 936).
// The configuration file, saved output, web addresses, the digit test and the
// pinyin initials all work on GBK bytes; everything else is QString.
namespace tavrel::gbk {

// Encodes the text to GBK. A character that GBK cannot represent becomes "?".
QByteArray encode(const QString& text);

// Decodes GBK bytes. Invalid sequences become U+FFFD.
QString decode(const QByteArray& bytes);

// The code of one UTF-16 unit in GBK as the signed 16-bit value the Windows
// API gives: 0..255 for a single-byte character, lead*256 + trail - 65536 for
// a double-byte one. An unrepresentable character (a lone surrogate half
// included) counts as "?" (63).
int charCode(QChar c);

} // namespace tavrel::gbk
