#pragma once

#include <QString>

namespace tavrel {

// Pinyin initial of the first character of `text`: the initial of its Mandarin
// reading for a GB2312 level-one character, "0" for other double-byte GBK
// characters below 啊, the capital for an ASCII letter, otherwise the
// character itself ("?" for a character GBK cannot represent). Always one
// character long; an empty argument gives an empty result.
QString py(const QString& text);

// Trims ASCII spaces (U+0020 only) from both ends.
QString trimSpaces(const QString& text);

// What the query does to the text of the input box before the lookup: trim
// the spaces, then, unless the first character is an ASCII digit, replace
// every character by its `py` result.
QString normaliseQuery(const QString& text);

} // namespace tavrel
