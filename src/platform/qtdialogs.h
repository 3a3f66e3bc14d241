#pragma once

#include "platform/platform.h"

// The file and colour dialogs and the screen facts, made with Qt: the same
// on every system, so each backend answers with these.
namespace tavrel::qtdialogs {

// Turns a filter "名称|*.txt|名称|*.*" into Qt's "名称 (*.txt);;名称 (*.*)".
QString fileFilter(const QString& filter);

std::optional<QString> openFile(QWidget* owner, const FileDialogRequest& request);
std::optional<QString> saveFile(QWidget* owner, const FileDialogRequest& request);
// A colour as 0x00BBGGRR, or nothing when cancelled.
std::optional<std::int32_t> colour(QWidget* owner);
QSize screenSize();
QStringList screenFonts();

} // namespace tavrel::qtdialogs
