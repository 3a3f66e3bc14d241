#include "ui/shellopen.h"

#include "core/tools/weblinks.h"

namespace tavrel {

bool openThroughShell(Platform& platform, QWidget* owner, const QString& target, const QString& directory,
                      ShowCommand show) {
    const bool opened =
        platform.shellExecute(owner, QStringLiteral("open"), target, QString(), directory, show).started;
    if (!opened)
        platform.messageBox(owner, web::cannotOpenMessage(target), QStringLiteral("温馨提示:"),
                            kInformationBox);
    return opened;
}

} // namespace tavrel
