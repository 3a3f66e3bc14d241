#pragma once

#include <QString>

#include <vector>

namespace tavrel::check {

// Why a file may harm the user when it is opened.
struct Danger {
    enum class Kind {
        DoubleExtension,  // x.pdf.exe: the visible extension hides a program
        DirectionControl, // invisible characters change the order the name is shown in
        ProgramContent,   // a program behind a document, picture or media extension
        RunsCode,         // the extension itself runs code when opened
    };
    Kind kind;
    QString reason; // one line in Chinese
    bool operator==(const Danger&) const = default;
};

// The key of a kind in the command line's JSON output.
QString dangerKey(Danger::Kind kind);

// Why opening a file with this extension (without the dot, any case) runs
// code, or an empty text when it does not.
QString runsCodeReason(const QString& extension);

// The dangers a file name shows by itself: a double extension hiding a
// program, direction control characters, an extension that runs code.
// `fileName` is the last component of the path.
std::vector<Danger> nameDangers(const QString& fileName);

// The file name with every invisible direction character written as <U+XXXX>.
QString visibleName(const QString& fileName);

} // namespace tavrel::check
