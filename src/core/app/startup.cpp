#include "core/app/startup.h"
#include "core/config/configlocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace tavrel {

const QStringList& companionFiles() {
    static const QStringList files{
        QStringLiteral("data.kxs"),        QStringLiteral("index.kxp"),
        QStringLiteral("bkDLControl.ocx"), QStringLiteral("COMDLG32.OCX"),
        QStringLiteral("tabctl32.OCX"),    QStringLiteral("asAssistantPopup.ocx"),
        QStringLiteral("xpbutton.ocx"),    QStringLiteral("VsMenu.ocx"),
        QStringLiteral("程序配置.kxp"),
    };
    return files;
}

QString programFile(const QString& directory, const QString& fileName) {
    return QDir(directory).filePath(fileName);
}

QString firstMissingCompanion(const QString& directory, const QString& configPath) {
    for (const QString& name : companionFiles()) {
        const bool isConfig = name == config::kConfigFileName && !configPath.isEmpty();
        const QString path = isConfig ? configPath : programFile(directory, name);
        // Only a regular file passes: a FIFO or a device of that name counts
        // as missing and is never opened (reading it could block forever).
        QFile file(path);
        // Reading one line needs at least one byte: an empty file fails like
        // a missing one, a file of one line break passes.
        char byte = 0;
        const bool readable =
            QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) && file.read(&byte, 1) == 1;
        file.close();
        if (!readable) return name;
    }
    return {};
}

int twipsToPixels(int twips) {
    return int(std::lround(double(twips) / kTwipsPerPixel));
}

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QPoint centreOffset(double screenWidthTwips, double screenHeightTwips, double windowWidthTwips,
                    double windowHeightTwips) {
    // std::nearbyint rounds half to even in the default rounding mode; the
    // integer division then drops the remainder toward zero.
    const long dx = long(std::nearbyint(screenWidthTwips - windowWidthTwips));
    const long dy = long(std::nearbyint(screenHeightTwips - windowHeightTwips));
    return QPoint(int(dx / 2), int(dy / 2));
}

} // namespace tavrel
