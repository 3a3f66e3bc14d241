#include "core/app/cli.h"
#include "core/app/buildinfo.h"

#include "core/app/startup.h"
#include "core/lookup/extensionstore.h"
#include "core/lookup/pathext.h"
#include "core/lookup/pinyin.h"
#include "core/lookup/report.h"

#include <QTextStream>

namespace tavrel::cli {

namespace {

const char kUsage[] = "用法: tavrel [--lookup 文本 | --file 路径] [--db 数据库文件]\n"
                      "  (不带参数)         打开图形界面\n"
                      "  --lookup 文本      像在输入框里输入文本并按回车一样查询，打印输出面板的内容\n"
                      "  --file 路径        像把文件拖到输入框上一样查询它的扩展名\n"
                      "  --db 数据库文件    使用另一个扩展名数据库（默认：程序目录下的 data.kxs）\n"
                      "  --help             显示本帮助\n"
                      "  --version          显示版本\n"
                      "退出码: 0 找到扩展名, 1 其他结果, 2 用法错误或数据库不可用\n";

int usageError(QTextStream& err, const QString& message) {
    err << "tavrel: " << message << "\n" << kUsage;
    err.flush();
    return 2;
}
} // namespace

bool wanted(const QStringList& arguments) {
    for (const QString& a : arguments) {
        if (a == QLatin1String("--lookup") || a == QLatin1String("--file") || a == QLatin1String("--db") ||
            a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("--version") ||
            a.startsWith(QLatin1String("--lookup=")) || a.startsWith(QLatin1String("--file=")) ||
            a.startsWith(QLatin1String("--db=")))
            return true;
    }
    return false;
}

int run(const QStringList& arguments, const QString& programDirectory, QTextStream& out, QTextStream& err) {
    enum class Mode { None, Lookup, File } mode = Mode::None;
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
        if (arg == QLatin1String("--lookup") || arg == QLatin1String("--file")) {
            if (mode != Mode::None) return usageError(err, QStringLiteral("--lookup 和 --file 只能给出一个"));
            mode = arg == QLatin1String("--lookup") ? Mode::Lookup : Mode::File;
            if (!takeValue(&value)) return usageError(err, arg + QStringLiteral(" 缺少参数"));
        } else if (arg == QLatin1String("--db")) {
            if (!takeValue(&database)) return usageError(err, QStringLiteral("--db 缺少参数"));
        } else {
            return usageError(err, QStringLiteral("不认识的参数：") + arguments.at(i));
        }
    }
    if (mode == Mode::None) return usageError(err, QStringLiteral("需要 --lookup 或 --file"));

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
    const LookupOutcome outcome = xp(input, store.get());
    out << outcome.panelText << "\n";
    out.flush();
    if (outcome.kind == LookupOutcome::Kind::DatabaseUnusable) return 2;
    return outcome.kind == LookupOutcome::Kind::Found ? 0 : 1;
}

} // namespace tavrel::cli
