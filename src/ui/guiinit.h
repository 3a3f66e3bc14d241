#pragma once

#include <QString>
#include <QStringList>

namespace tavrel {

// Prepares a QApplication for the program's windows: the pictures, the
// Chinese font names, the default font and Qt's own texts in Simplified
// Chinese. Call once, after the application object exists.
void initialiseGui();

// The file of Qt's Simplified Chinese texts (standard dialogs, the text
// boxes' context menu).
inline constexpr const char* kQtChineseTranslation = "qtbase_zh_CN.qm";

// Where that file is looked for, in order: beside the executable (where
// the Windows build ships it), then Qt's translations folder.
QStringList qtTranslationFolders();

// Loads Qt's Simplified Chinese texts whatever the system's locale; false
// when the file is in none of the folders.
bool loadQtChineseTranslation();

} // namespace tavrel
