#include "core/app/cli.h"
#include "core/app/buildinfo.h"

#include "core/app/startup.h"
#include "core/config/configlocation.h"
#include "core/config/extrasettings.h"
#include "core/lookup/extensionstore.h"
#include "core/lookup/pathext.h"
#include "core/lookup/pinyin.h"
#include "core/lookup/report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTextStream>

namespace tavrel::cli {

namespace {

using Mode = Request::Mode;

// One option of the command line. `apply` records it in the request and
// returns what was wrong, or an empty text.
struct Option {
    QLatin1StringView name;
    QLatin1StringView alias; // a short form, or empty
    bool takesValue;
    QString (*apply)(Request& request, const QString& value);
};

bool asksForAnswer(Mode mode) {
    return mode == Mode::Lookup || mode == Mode::File || mode == Mode::Check || mode == Mode::Scan;
}

QString setMode(Request& r, Mode mode, const QString& value) {
    if (asksForAnswer(r.mode)) return QStringLiteral("--lookup、--file、--check 和 --scan 只能给出一个");
    r.mode = mode;
    r.value = value;
    return {};
}

// Every option of the program. A new option is one more row here and one
// more line in the usage text.
const Option kOptions[] = {
    {QLatin1StringView("--lookup"),
     {},
     true,
     [](Request& r, const QString& v) { return setMode(r, Mode::Lookup, v); }},
    {QLatin1StringView("--file"),
     {},
     true,
     [](Request& r, const QString& v) { return setMode(r, Mode::File, v); }},
    {QLatin1StringView("--check"),
     {},
     true,
     [](Request& r, const QString& v) { return setMode(r, Mode::Check, v); }},
    {QLatin1StringView("--scan"),
     {},
     true,
     [](Request& r, const QString& v) { return setMode(r, Mode::Scan, v); }},
    {QLatin1StringView("--json"),
     {},
     false,
     [](Request& r, const QString&) {
         r.json = true;
         return QString();
     }},
    {QLatin1StringView("--db"),
     {},
     true,
     [](Request& r, const QString& v) {
         r.database = v;
         return QString();
     }},
    {QLatin1StringView("--help"), QLatin1StringView("-h"), false,
     [](Request& r, const QString&) {
         r.mode = Mode::Help;
         return QString();
     }},
    {QLatin1StringView("--version"),
     {},
     false,
     [](Request& r, const QString&) {
         r.mode = Mode::Version;
         return QString();
     }},
};

const Option* findOption(const QString& name) {
    for (const Option& o : kOptions)
        if (name == o.name || (!o.alias.isEmpty() && name == o.alias)) return &o;
    return nullptr;
}

Request usageRequest(const QString& error) {
    Request r;
    r.mode = Mode::Usage;
    r.error = error;
    return r;
}
} // namespace

QString usage() {
    return QStringLiteral(
        "用法: tavrel [文件路径]\n"
        "      tavrel [--lookup 文本 | --file 路径 | --check 路径 | --scan 文件夹] [--json] [--db "
        "数据库文件]\n"
        "  (不带参数)         打开图形界面\n"
        "  文件路径           打开图形界面，像把这个文件拖到输入框上一样查询它的扩展名\n"
        "                     （桌面的“打开方式”就是这样把文件交给本程序的）\n"
        "  --lookup 文本      像在输入框里输入文本并按回车一样查询，打印输出面板的内容\n"
        "  --file 路径        像把文件拖到输入框上一样查询它的扩展名，并检查文件内容\n"
        "  --check 路径       只检查文件：内容是什么、是否危险、本机用什么程序打开\n"
        "  --scan 文件夹      检查文件夹里的所有文件，列出值得注意的文件和汇总\n"
        "  --json             以 JSON 输出（与 --lookup、--file、--check、--scan 一起用）\n"
        "  --db 数据库文件    使用另一个扩展名数据库（默认：程序目录下的 data.kxs）\n"
        "  --help             显示本帮助\n"
        "  --version          显示版本\n"
        "  --                 之后的参数都是文件路径\n"
        "退出码: 0 找到扩展名, 1 其他结果, 2 用法错误或数据库不可用\n"
        "  (--check: 0 已检查, 1 无法读取; --scan: 0 无需注意, 1 有值得注意的文件, 2 无法读取文件夹)\n");
}

int usageError(QTextStream& err, const QString& message) {
    err << "tavrel: " << message << "\n" << usage();
    err.flush();
    return 2;
}

QString terminalText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            out += QLatin1String("\r\n");
            ++i;
            continue;
        }
        out += visibleControls(text.mid(i, 1));
    }
    return out;
}

Request parse(const QStringList& arguments) {
    Request request;
    QStringList plain;
    bool optionsEnded = false;
    bool databaseGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString arg = arguments.at(i);
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            plain << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        QString inlineValue;
        bool hasInline = false;
        if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('='))) {
            const qsizetype eq = arg.indexOf(QLatin1Char('='));
            inlineValue = arg.mid(eq + 1);
            arg = arg.left(eq);
            hasInline = true;
        }
        const Option* option = findOption(arg);
        if (!option) return usageRequest(QStringLiteral("不认识的参数：") + visibleControls(arguments.at(i)));
        QString value;
        if (option->takesValue) {
            if (hasInline) {
                value = inlineValue;
            } else if (i + 1 < arguments.size()) {
                value = arguments.at(++i);
            } else {
                return usageRequest(arg + QStringLiteral(" 缺少参数"));
            }
        } else if (hasInline) {
            return usageRequest(arg + QStringLiteral(" 不带参数"));
        }
        if (option->name == QLatin1String("--db")) databaseGiven = true;
        const QString error = option->apply(request, value);
        if (!error.isEmpty()) return usageRequest(error);
        // --help and --version answer at once, whatever follows.
        if (request.mode == Mode::Help || request.mode == Mode::Version) return request;
    }

    if (asksForAnswer(request.mode)) {
        if (!plain.isEmpty())
            return usageRequest(QStringLiteral("多余的参数：") + visibleControls(plain.first()));
        return request;
    }
    if (databaseGiven || request.json)
        return usageRequest(QStringLiteral("需要 --lookup、--file、--check 或 --scan"));
    // A plain argument is a file to look up in the windows, as if dropped on
    // the input box; anything but an existing file is a mistake.
    for (const QString& path : plain) {
        if (!QFileInfo(path).isFile())
            return usageRequest(QStringLiteral("不是一个存在的文件：") + visibleControls(path));
        request.openFiles << path;
    }
    return request;
}

int run(const QStringList& arguments, const QString& programDirectory, QTextStream& out, QTextStream& err,
        const Environment& env) {
    const Request request = parse(arguments);
    if (request.mode == Mode::Windows)
        return usageError(err, QStringLiteral("需要 --lookup、--file、--check 或 --scan"));
    return run(request, programDirectory, out, err, env);
}

int run(const Request& request, const QString& programDirectory, QTextStream& out, QTextStream& err,
        const Environment& env) {
    switch (request.mode) {
    case Mode::Help:
        out << usage();
        out.flush();
        return 0;
    case Mode::Version:
        out << "Tavrel " << buildinfo::version() << "\n";
        out.flush();
        return 0;
    case Mode::Usage:
        return usageError(err, request.error);
    case Mode::Windows:
        return usageError(err, QStringLiteral("需要 --lookup、--file、--check 或 --scan"));
    case Mode::Lookup:
    case Mode::File:
    case Mode::Check:
    case Mode::Scan:
        break;
    }

    const QString database = request.database.isEmpty()
                                 ? programFile(programDirectory, QStringLiteral("data.kxs"))
                                 : request.database;
    const QString& value = request.value;
    QString error;
    // A damaged file and a file another program holds locked give different
    // reasons ("文件正被其他程序使用" for the latter).
    auto store = ExtensionStore::open(database, &error);
    if (!store) {
        err << "tavrel: 无法使用数据库 " << visibleControls(database) << "：" << error << "\n";
        err.flush();
        return 2;
    }
    if (request.mode == Mode::Check) return runCheck(value, request.json, store.get(), env, out, err);
    if (request.mode == Mode::Scan) return runScan(value, request.json, store.get(), env, out, err);

    // The input box keeps at most twenty characters of what is typed or put
    // into it; a dropped file skips the normalisation of typed text.
    const QString input = request.mode == Mode::Lookup ? normaliseQuery(value.left(kInputMaxLength))
                                                       : GetExtension(value).left(kInputMaxLength);
    // The user's own text is echoed with its control characters made
    // visible, so that nothing in it can steer the terminal.
    const LookupOutcome outcome = xp(input, store.get(), false, Echo::Visible);
    QString panelText = outcome.panelText;
    // Before the check, which names content through the same store.
    QJsonObject jsonObject = lookupJson(outcome, store.get());
    if (request.mode == Mode::File) {
        // The 文件检查 block follows the setting the windows use, kept beside
        // the configuration file: in the program directory, or the user's.
        QFile extrasFile(programFile(programDirectory, extras::kFileName));
        if (!extrasFile.exists())
            extrasFile.setFileName(QDir(config::userConfigDirectory()).filePath(extras::kFileName));
        const ExtraSettings extra =
            QFileInfo(extrasFile.fileName()).isFile() && extrasFile.open(QIODevice::ReadOnly)
                ? extras::read(extrasFile.read(4096))
                : ExtraSettings{};
        panelText = filePanelText(panelText, value, extra.checkFileContent, store.get(), env.programs);
    }
    if (request.json) {
        QJsonObject& o = jsonObject;
        o.insert(QStringLiteral("panelText"), panelText);
        if (request.mode == Mode::File) {
            o.insert(QStringLiteral("path"), value);
            o.insert(QStringLiteral("check"), fileCheckJson(value, store.get(), env.programs));
        }
        out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << "\n";
    } else {
        out << terminalText(panelText) << "\n";
    }
    out.flush();
    if (outcome.kind == LookupOutcome::Kind::DatabaseUnusable ||
        outcome.kind == LookupOutcome::Kind::DatabaseInUse)
        return 2;
    return outcome.kind == LookupOutcome::Kind::Found ? 0 : 1;
}

} // namespace tavrel::cli
