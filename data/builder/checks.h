#pragma once

#include <QString>
#include <QStringList>

namespace tavrel::build {

// The lookup box takes at most 20 characters, so a longer key could never be
// looked up.
constexpr qsizetype kMaxKeyLength = 20;

// Whether `key` can be a row's key: 1 to kMaxKeyLength characters that a
// Windows file name allows after its last dot.
bool validKey(const QString& key);

// Why 信息1 of the row of `ext` names no format ("未知", "X 相关文件", a
// MIME type, the extension as its name, English words not in Chinese, a
// "也可能是" tail that names a format again); empty when it names formats.
// Our own (not `generated`) rows are free sentences: only their start is
// held to the first four of these.
QString formatNameProblem(const QString& xinxi1, const QString& ext, bool generated = true);

// Whether two phrases name one format: equal, or the Latin name of one
// within the other's ("Roff 标记语言文件", "Roff Manpage 标记语言文件").
bool samePhrasedFormat(const QString& a, const QString& b);

} // namespace tavrel::build
