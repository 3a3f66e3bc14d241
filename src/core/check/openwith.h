#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace tavrel {

// A program installed on this computer that opens a file type.
struct OpenWithProgram {
    QString name;           // display name, Chinese where the program has one
    bool isDefault = false; // the program the desktop opens the type with
    bool operator==(const OpenWithProgram&) const = default;
};

// Asks the system which programs open files of a MIME type (Linux desktops
// register by MIME type) or with an extension (Windows registers by
// extension, without the dot). The default program comes first.
using OpenWithQuery =
    std::function<std::vector<OpenWithProgram>(const QString& mimeType, const QString& extension)>;

} // namespace tavrel
