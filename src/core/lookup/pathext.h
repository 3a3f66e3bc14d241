#pragma once

#include <QString>

namespace tavrel {

// The text after the last "." of a path, or an empty text when the path has
// no "." or a folder separator follows the last ".". Backslash always
// separates folders; so does the separator of the platform the program runs
// on ("/" on Linux), since dropped paths arrive in the platform's own form.
QString GetExtension(const QString& path);

// The last component of a path (the text after the last folder separator);
// empty when the path has no separator.
QString Getwenjianming(const QString& path);

// Index of the last folder separator in `path`, or -1.
qsizetype lastSeparator(const QString& path);

} // namespace tavrel
