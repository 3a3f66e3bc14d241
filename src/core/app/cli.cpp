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
#include <QJsonDocument>
#include <QTextStream>

namespace tavrel::cli {

namespace {

const char kUsage[] =
    "用法: tavrel [--lookup 文本 | --file 路径 | --check 路径 | --scan 文件夹] [--json] [--db 数据库文件]\n"
    "  (不带参数)         打开图形界面\n"
    "  --lookup 文本      像在输入框里输入文本并按回车一样查询，打印输出面板的内容\n"
    "  --file 路径        像把文件拖到输入框上一样查询它的扩展名，并检查文件内容\n"
    "  --check 路径       只检查文件：内容是什么、是否危险、本机用什么程序打开\n"
    "  --scan 文件夹      检查文件夹里的所有文件，列出值得注意的文件和汇总\n"
    "  --json             以 JSON 输出（与 --lookup、--file、--check、--scan 一起用）\n"
    "  --db 数据库文件    使用另一个扩展名数据库（默认：程序目录下的 data.kxs）\n"
    "  --help             显示本帮助\n"
    "  --version          显示版本\n"
    "退出码: 0 找到扩展名, 1 其他结果, 2 用法错误或数据库不可用\n"
    "  (--check: 0 已检查, 1 无法读取; --scan: 0 无需注意, 1 有值得注意的文件, 2 无法读取文件夹)\n";

int usageError(QTextStream& err, const QString& message) {
    err << "tavrel: " << message << "\n" << kUsage;
    err.flush();
    return 2;
}
} // namespace

bool wanted(const QStringList& arguments) {
    for (const QString& a : arguments) {
        if (a == QLatin1String("--lookup") || a == QLatin1String("--file") || a == QLatin1String("--db") ||
            a == QLatin1String("--check") || a == QLatin1String("--scan") || a == QLatin1String("--json") ||
            a.startsWith(QLatin1String("--check=")) || a.startsWith(QLatin1String("--scan=")) ||
            a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("--version") ||
            a.startsWith(QLatin1String("--lookup=")) || a.startsWith(QLatin1String("--file=")) ||
            a.startsWith(QLatin1String("--db=")))
            return true;
    }
    return false;
}

int run(const QStringList& arguments, const QString& programDirectory, QTextStream& out, QTextStream& err,
        const Environment& env) {
    enum class Mode { None, Lookup, File, Check, Scan } mode = Mode::None;
    bool json = false;
    QString value;
    QString database = programFile(programDirectory, QStringLiteral("data.kxs"));

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString arg = arguments.at(i);
        QString inlineValue;
        bool hasInline = false;
        if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('='))) {
            const qsizetype eq = arg.indexOf(QLatin1Char('='));
            inlineValue = arg.mid(eq + 1);
            arg = arg.left(eq);
            hasInline = true;
        }
        auto takeValue = [&](QString* target) {
            if (hasInline) {
                *target = inlineValue;
                return true;
            }
            if (i + 1 >= arguments.size()) return false;
            *target = arguments.at(++i);
            return true;
        };
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            out << kUsage;
            out.flush();
            return 0;
        }
        if (arg == QLatin1String("--version")) {
            out << "Tavrel " << buildinfo::version() << "\n";
            out.flush();
            return 0;
        }
        const Mode named = arg == QLatin1String("--lookup")  ? Mode::Lookup
                           : arg == QLatin1String("--file")  ? Mode::File
                           : arg == QLatin1String("--check") ? Mode::Check
                           : arg == QLatin1String("--scan")  ? Mode::Scan
                                                             : Mode::None;
        if (named != Mode::None) {
            if (mode != Mode::None)
                return usageError(err, QStringLiteral("--lookup、--file、--check 和 --scan 只能给出一个"));
            mode = named;
            if (!takeValue(&value)) return usageError(err, arg + QStringLiteral(" 缺少参数"));
        } else if (arg == QLatin1String("--json") && !hasInline) {
            json = true;
        } else if (arg == QLatin1String("--db")) {
            if (!takeValue(&database)) return usageError(err, QStringLiteral("--db 缺少参数"));
        } else {
            return usageError(err, QStringLiteral("不认识的参数：") + arguments.at(i));
        }
    }
    if (mode == Mode::None)
        return usageError(err, QStringLiteral("需要 --lookup、--file、--check 或 --scan"));

    QString error;
    auto store = ExtensionStore::open(database, &error);
    if (!store) {
        err << "tavrel: 无法使用数据库 " << database << "：" << error << "\n";
        err.flush();
        return 2;
    }

    // The input box keeps at most twenty characters of what is typed or put
    // into it; a dropped file skips the normalisation of typed text.
    const QString input = mode == Mode::Lookup ? normaliseQuery(value.left(kInputMaxLength))
                                               : GetExtension(value).left(kInputMaxLength);
    if (mode == Mode::Check) return runCheck(value, json, store.get(), env, out, err);
    if (mode == Mode::Scan) return runScan(value, json, store.get(), env, out, err);

    const LookupOutcome outcome = xp(input, store.get());
    QString panelText = outcome.panelText;
    // Before the check, which names content through the same store.
    QJsonObject jsonObject = lookupJson(outcome, store.get());
    if (mode == Mode::File) {
        // The 文件检查 block follows the setting the windows use, kept beside
        // the configuration file: in the program directory, or the user's.
        QFile extrasFile(programFile(programDirectory, extras::kFileName));
        if (!extrasFile.exists())
            extrasFile.setFileName(QDir(config::userConfigDirectory()).filePath(extras::kFileName));
        const ExtraSettings extra =
            extrasFile.open(QIODevice::ReadOnly) ? extras::read(extrasFile.read(4096)) : ExtraSettings{};
        panelText = filePanelText(panelText, value, extra.checkFileContent, store.get(), env.programs);
    }
    if (json) {
        QJsonObject& o = jsonObject;
        o.insert(QStringLiteral("panelText"), panelText);
        if (mode == Mode::File) {
            o.insert(QStringLiteral("path"), value);
            o.insert(QStringLiteral("check"), fileCheckJson(value, store.get(), env.programs));
        }
        out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << "\n";
    } else {
        out << panelText << "\n";
    }
    out.flush();
    if (outcome.kind == LookupOutcome::Kind::DatabaseUnusable) return 2;
    return outcome.kind == LookupOutcome::Kind::Found ? 0 : 1;
}

} // namespace tavrel::cli
