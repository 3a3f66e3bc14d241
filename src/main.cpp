#include "app/fengmian.h"
#include "app/zhujiemian.h"
#include "core/app/buildinfo.h"
#include "core/app/cli.h"
#include "core/config/configlocation.h"
#include "platform/native.h"
#include "ui/guiinit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#define TAVREL_ISATTY(f) _isatty(_fileno(f))
#else
#include <unistd.h>
#define TAVREL_ISATTY(f) isatty(fileno(f))
#endif

int main(int argc, char** argv) {
    // The name gives the user's configuration folder (~/.config/Tavrel,
    // %APPDATA%\Tavrel) and the window class "Tavrel" that the desktop
    // entry names; no organisation folder.
    QCoreApplication::setApplicationName(tavrel::config::kApplicationName);
    QCoreApplication::setOrganizationName(QString());
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Qt never sees the user's arguments: its own options (-platform,
    // -style, -stylesheet, ...) are not options of this program.
    int qtArgc = 1;
    const tavrel::cli::Request request = tavrel::cli::parse(arguments);
    if (request.mode != tavrel::cli::Request::Mode::Windows) {
        QCoreApplication app(qtArgc, argv);
        QString outText;
        QString errText;
        QTextStream out(&outText);
        QTextStream err(&errText);
        std::unique_ptr<tavrel::Platform> platform = tavrel::makeNativePlatform();
        tavrel::cli::Environment env;
        env.programs = [&platform](const QString& mimeType, const QString& extension) {
            return platform->programsFor(mimeType, extension);
        };
        env.errorIsTerminal = TAVREL_ISATTY(stderr) != 0;
        const int code = tavrel::cli::run(request, QCoreApplication::applicationDirPath(), out, err, env);
        out.flush();
        err.flush();
        tavrel::writeStandardStreams(outText, errText);
        return code;
    }

    // Without a display the GUI library would abort: say so and end.
    if (const QString problem = tavrel::displayProblem(); !problem.isEmpty()) {
        QTextStream err(stderr);
        err.setEncoding(QStringConverter::Utf8);
        err << "tavrel: " << problem << "。\n"
            << "可以用 tavrel --lookup 文本 或 tavrel --file 路径 在命令行中查询（tavrel --help "
               "显示用法）。\n";
        return 2;
    }

    // Wayland names the window by its desktop entry.
    QGuiApplication::setDesktopFileName(tavrel::buildinfo::desktopId());
    QApplication app(qtArgc, argv);
    // The main window hides while a secondary window is open; the program
    // ends only through its exit procedure.
    QApplication::setQuitOnLastWindowClosed(false);
    tavrel::initialiseGui();

    std::unique_ptr<tavrel::Platform> platform = tavrel::makeNativePlatform();
    std::unique_ptr<tavrel::Zhujiemian> mainWindow;
    tavrel::Fengmian splash(*platform, [&] {
        mainWindow = std::make_unique<tavrel::Zhujiemian>(*platform);
        mainWindow->Form_Load();
        mainWindow->show();
        // Files given on the command line ("open with") are looked up as if
        // dropped on the input box.
        if (!request.openFiles.isEmpty()) mainWindow->shuru_DragDrop(true, request.openFiles);
    });
    if (!splash.Form_Load()) return 0;
    splash.show();
    return app.exec();
}
