#include "core/check/dangers.h"

#include <QMimeDatabase>

#include <array>

namespace tavrel::check {

namespace {

struct RunsCode {
    const char* extension;
    const char* reason;
};

// Extensions that Windows runs, or that make another program run code, when
// the user opens them. One row per extension, with the reason shown to him.
constexpr std::array kRunsCode{
    RunsCode{"exe", "Windows 程序，打开就会运行"},
    RunsCode{"scr", "屏幕保护程序，其实就是 Windows 程序，打开就会运行"},
    RunsCode{"com", "DOS 程序，打开就会运行"},
    RunsCode{"pif", "程序信息文件，可以带着程序一起运行"},
    RunsCode{"cpl", "控制面板程序，打开就会运行"},
    RunsCode{"bat", "批处理脚本，打开就会执行其中的命令"},
    RunsCode{"cmd", "批处理脚本，打开就会执行其中的命令"},
    RunsCode{"vbs", "VBScript 脚本，打开就会运行"},
    RunsCode{"vbe", "加密的 VBScript 脚本，打开就会运行"},
    RunsCode{"js", "JScript 脚本，在 Windows 上双击就会运行，不是在浏览器里"},
    RunsCode{"jse", "加密的 JScript 脚本，打开就会运行"},
    RunsCode{"wsf", "Windows 脚本文件，打开就会运行"},
    RunsCode{"wsh", "Windows 脚本设置文件，打开会运行它指向的脚本"},
    RunsCode{"hta", "HTML 应用程序，不受浏览器的安全限制，可以运行任意程序"},
    RunsCode{"ps1", "PowerShell 脚本，可以执行任意命令"},
    RunsCode{"lnk", "快捷方式，可以指向并运行任意程序和命令"},
    RunsCode{"url", "网址快捷方式，可以指向本机的程序"},
    RunsCode{"scf", "资源管理器命令文件，打开就会执行"},
    RunsCode{"msi", "Windows 安装包，打开就会安装并运行程序"},
    RunsCode{"msp", "Windows 安装补丁，打开就会修改已安装的程序"},
    RunsCode{"jar", "Java 程序，装有 Java 时双击就会运行"},
    RunsCode{"reg", "注册表文件，打开会修改系统设置"},
    RunsCode{"chm", "编译的帮助文件，里面的脚本可以运行程序"},
    RunsCode{"docm", "含宏的 Word 文档，启用宏后宏可以运行程序"},
    RunsCode{"dotm", "含宏的 Word 模板，启用宏后宏可以运行程序"},
    RunsCode{"xlsm", "含宏的 Excel 工作簿，启用宏后宏可以运行程序"},
    RunsCode{"xltm", "含宏的 Excel 模板，启用宏后宏可以运行程序"},
    RunsCode{"xlam", "Excel 加载项，带有可以运行程序的宏"},
    RunsCode{"pptm", "含宏的 PowerPoint 演示文稿，启用宏后宏可以运行程序"},
    RunsCode{"ppsm", "含宏的 PowerPoint 放映文件，启用宏后宏可以运行程序"},
    RunsCode{"potm", "含宏的 PowerPoint 模板，启用宏后宏可以运行程序"},
};

// Unicode characters that change the direction in which text is shown and
// are themselves invisible: marks, embeddings, overrides and isolates.
bool isDirectionControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

QString codePointName(char32_t c) {
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

// A part of a name that passes for an extension: a type the system knows by
// that extension, and not one that runs code itself.
bool looksLikeHarmlessExtension(const QString& part) {
    // Version numbers (setup-1.2.exe) and manual sections are no decoys.
    bool hasLetter = false;
    for (QChar c : part)
        hasLetter = hasLetter || (c.isLetter() && c.unicode() < 128);
    if (!hasLetter || part.size() > 5 || !runsCodeReason(part).isEmpty()) return false;
    static const QMimeDatabase db;
    return !db.mimeTypeForFile(QStringLiteral("x.") + part, QMimeDatabase::MatchExtension).isDefault();
}

} // namespace

QString dangerKey(Danger::Kind kind) {
    switch (kind) {
    case Danger::Kind::DoubleExtension:
        return QStringLiteral("doubleExtension");
    case Danger::Kind::DirectionControl:
        return QStringLiteral("directionControl");
    case Danger::Kind::ProgramContent:
        return QStringLiteral("programContent");
    case Danger::Kind::RunsCode:
        return QStringLiteral("runsCode");
    }
    return {};
}

QString runsCodeReason(const QString& extension) {
    const QString key = extension.toLower();
    for (const RunsCode& row : kRunsCode)
        if (key == QLatin1String(row.extension)) return QString::fromUtf8(row.reason);
    return {};
}

QString visibleName(const QString& fileName) {
    QString shown;
    for (char32_t c : fileName.toUcs4()) {
        if (isDirectionControl(c))
            shown += QLatin1Char('<') + codePointName(c) + QLatin1Char('>');
        else
            shown += QString::fromUcs4(&c, 1);
    }
    return shown;
}

std::vector<Danger> nameDangers(const QString& fileName) {
    std::vector<Danger> dangers;

    QStringList controls;
    for (char32_t c : fileName.toUcs4())
        if (isDirectionControl(c) && !controls.contains(codePointName(c))) controls << codePointName(c);
    if (!controls.isEmpty())
        dangers.push_back(
            {Danger::Kind::DirectionControl,
             QStringLiteral("文件名里藏着改变文字方向的隐形字符（%1），看到的名字和扩展名是假的，"
                            "真实的名字是：%2")
                 .arg(controls.join(QStringLiteral("、")), visibleName(fileName))});

    const qsizetype lastDot = fileName.lastIndexOf(QLatin1Char('.'));
    if (lastDot <= 0) return dangers;
    const QString extension = fileName.mid(lastDot + 1);
    const QString reason = runsCodeReason(extension);
    if (reason.isEmpty()) return dangers;

    // The part before the real extension, with the blanks that push the real
    // one out of sight in a narrow column removed.
    const QString stem = fileName.left(lastDot);
    const qsizetype innerDot = stem.lastIndexOf(QLatin1Char('.'));
    if (innerDot > 0) {
        const QString decoy = stem.mid(innerDot + 1);
        const QString trimmed = decoy.trimmed();
        if (looksLikeHarmlessExtension(trimmed)) {
            QString text = QStringLiteral("双扩展名：名字看起来是 .%1 文件，真正的扩展名却是 .%2")
                               .arg(trimmed, extension.toLower());
            if (decoy.size() - trimmed.size() >= 2)
                text += QStringLiteral("，中间的空格是为了把 .%1 挤出视线").arg(extension.toLower());
            dangers.push_back({Danger::Kind::DoubleExtension, text});
        }
    }
    dangers.push_back(
        {Danger::Kind::RunsCode, QStringLiteral("扩展名 .%1：%2").arg(extension.toLower(), reason)});
    return dangers;
}

} // namespace tavrel::check
