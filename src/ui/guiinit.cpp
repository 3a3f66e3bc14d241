#include "ui/guiinit.h"

#include "ui/fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace tavrel {

QStringList qtTranslationFolders() {
    return {QCoreApplication::applicationDirPath(), QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool loadQtChineseTranslation() {
    // The program speaks Chinese throughout, so Qt's dialogs do too, even
    // on a system set to another language.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    for (const QString& folder : qtTranslationFolders()) {
        if (translator->load(QString::fromLatin1(kQtChineseTranslation), folder)) {
            QCoreApplication::installTranslator(translator.release());
            return true;
        }
    }
    return false;
}

void initialiseGui() {
    installFontSubstitutes();
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    loadQtChineseTranslation();
    QApplication::setFont(chineseFont(QStringLiteral("宋体"), 9));
}

} // namespace tavrel
