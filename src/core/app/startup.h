#pragma once

#include "core/app/messages.h"

#include <QRect>
#include <QString>
#include <QStringList>

namespace tavrel {

namespace startup {
inline const QString kMissingFilesMessage =
    QStringLiteral("对不起！由于本程序的部分文件丢失，本程序不能启动。");
inline const QString kMissingFilesTitle = messages::kNoticeTitleColon;
inline const QString kSecondCopyMessage = QStringLiteral(
    "您已经运行了多次本软件，为了不浪费您的内存资源，所以不允许本软件运行多次。请关闭后再运行！");
inline const QString kSecondCopyTitle = messages::kNoticeTitle;
inline const QString kCannotTellMessage = QStringLiteral(
    "无法确认本软件是否已经在运行（无法在用户的运行文件夹、缓存文件夹或临时文件夹中建立标记文件）。"
    "为了不让两个副本互相覆盖设置，本软件这次不能启动。请检查这些文件夹的写入权限后再运行！");
} // namespace startup

// The nine files that must lie beside the executable, in the order tested.
const QStringList& companionFiles();

// Tests the companion files in order in `directory`: each must be a regular
// file (a symbolic link to one will do), open for reading and yield at least
// one line (one byte is enough). The configuration file is looked for at
// `configPath` when one is given (it may live in the user's own folder).
// Returns the name of the first file that fails, or an empty text when all
// pass.
QString firstMissingCompanion(const QString& directory, const QString& configPath = {});

// Joins the program directory and a file name.
QString programFile(const QString& directory, const QString& fileName);

// Twips: 15 to a pixel on a 96-dpi screen.
inline constexpr int kTwipsPerPixel = 15;
int twipsToPixels(int twips);
QRect twipsRect(int left, int top, int width, int height);

// New top-left corner, in twips, that centres a window on the screen: the
// difference of the sizes rounded half to even, halved toward zero.
QPoint centreOffset(double screenWidthTwips, double screenHeightTwips, double windowWidthTwips,
                    double windowHeightTwips);

} // namespace tavrel
