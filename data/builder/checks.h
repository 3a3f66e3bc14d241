#pragma once

#include <QString>

namespace tavrel::build {

// The lookup box takes at most 20 characters, so a longer key could never be
// looked up.
constexpr qsizetype kMaxKeyLength = 20;

// Whether `key` can be a row's key.
bool validKey(const QString& key);

} // namespace tavrel::build
