#include "ui/guiinit.h"

#include "ui/fonts.h"

#include <QApplication>

// Resources compiled into a static library must be registered by hand.
static void registerResources() {
    Q_INIT_RESOURCE(tavrel);
}

namespace tavrel {

void initialiseGui() {
    registerResources();
    installFontSubstitutes();
    QApplication::setFont(chineseFont(QStringLiteral("宋体"), 9));
}

} // namespace tavrel
