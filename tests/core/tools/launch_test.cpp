#include "core/tools/launch.h"

#include <QMap>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

FindExecutable finder(const QMap<QString, QString>& found) {
    return [found](const QString& name) { return found.value(name); };
}

// A program folder with a quote or blanks in its name gives the viewer one
// argument, the help file, never extra ones.
TEST(Launch, HelpGoesToTheShellOrToAViewerAsOneArgument) {
    const QString dir = QStringLiteral("/opt/my \"tavrel\" --evil x");
    const QString chm = dir + QStringLiteral("/帮助.chm");
    const struct {
        bool windows;
        QMap<QString, QString> found;
        Launch expected;
    } cases[] = {
        {true, {{QStringLiteral("xchm"), QStringLiteral("/usr/bin/xchm")}}, {Launch::Kind::Shell, chm, {}}},
        {false,
         {{QStringLiteral("xchm"), QStringLiteral("/usr/bin/xchm")}},
         {Launch::Kind::Program, QStringLiteral("/usr/bin/xchm"), {chm}}},
        {false,
         {{QStringLiteral("kchmviewer"), QStringLiteral("/usr/bin/kchmviewer")}},
         {Launch::Kind::Program, QStringLiteral("/usr/bin/kchmviewer"), {chm}}},
        {false, {}, {Launch::Kind::Shell, dir + QStringLiteral("/help/index.html"), {}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(helpLaunch(c.windows, dir, finder(c.found)), c.expected) << c.expected.file.toStdString();
}

TEST(Launch, ToolsStartFromTheWindowsFolderOrAsTheFirstCounterpartFound) {
    const QMap<QString, QString> found{
        {QStringLiteral("libreoffice"), QStringLiteral("/usr/bin/libreoffice")},
        {QStringLiteral("kcalc"), QStringLiteral("/usr/bin/kcalc")},
        {QStringLiteral("xcalc"), QStringLiteral("/usr/bin/xcalc")}};
    const struct {
        SystemTool tool;
        bool windows;
        Launch expected;
    } cases[] = {
        {SystemTool::Calculator,
         true,
         {Launch::Kind::Program, QStringLiteral("C:\\WINDOWS\\system32\\calc.exe"), {}}},
        {SystemTool::GroupPolicy,
         true,
         {Launch::Kind::Shell, QStringLiteral("C:\\WINDOWS\\system32\\gpedit.msc"), {}}},
        {SystemTool::Wordpad,
         true,
         {Launch::Kind::Program,
          QStringLiteral("C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe"),
          {}}},
        {SystemTool::Calculator, false, {Launch::Kind::Program, QStringLiteral("/usr/bin/kcalc"), {}}},
        {SystemTool::Wordpad,
         false,
         {Launch::Kind::Program, QStringLiteral("/usr/bin/libreoffice"), {QStringLiteral("--writer")}}},
        {SystemTool::GroupPolicy, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toolLaunch(c.tool, c.windows, QStringLiteral("C:\\WINDOWS"), finder(found)), c.expected)
            << c.expected.file.toStdString();
}

// What the C runtime of the started program reads back is exactly the list
// given (the rules of CommandLineToArgvW).
TEST(Launch, WindowsCommandLinesQuoteEveryArgumentThatNeedsIt) {
    const struct {
        QStringList arguments;
        QString line;
    } cases[] = {
        {{}, QStringLiteral("\"C:\\Program Files\\x.exe\"")},
        {{QStringLiteral("plain")}, QStringLiteral("\"C:\\Program Files\\x.exe\" plain")},
        {{QString()}, QStringLiteral("\"C:\\Program Files\\x.exe\" \"\"")},
        {{QStringLiteral("a b")}, QStringLiteral("\"C:\\Program Files\\x.exe\" \"a b\"")},
        {{QStringLiteral("say \"hi\"")}, QStringLiteral("\"C:\\Program Files\\x.exe\" \"say \\\"hi\\\"\"")},
        {{QStringLiteral("C:\\my dir\\")}, QStringLiteral("\"C:\\Program Files\\x.exe\" \"C:\\my dir\\\\\"")},
        {{QStringLiteral("a\\\\\"b")}, QStringLiteral("\"C:\\Program Files\\x.exe\" \"a\\\\\\\\\\\"b\"")},
        {{QStringLiteral("C:\\x\\帮助.chm"), QStringLiteral("-x")},
         QStringLiteral("\"C:\\Program Files\\x.exe\" C:\\x\\帮助.chm -x")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowsCommandLine(QStringLiteral("C:\\Program Files\\x.exe"), c.arguments), c.line)
            << c.line.toStdString();
    // A quote cannot be part of a Windows path; it never ends the name early.
    EXPECT_EQ(windowsCommandLine(QStringLiteral("C:\\a\" b.exe"), {}), QStringLiteral("\"C:\\a b.exe\""));
}

} // namespace
} // namespace tavrel
