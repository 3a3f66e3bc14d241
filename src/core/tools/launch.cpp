#include "core/tools/launch.h"

#include "core/app/startup.h"

#include <QRegularExpression>

namespace tavrel {

Launch helpLaunch(bool windows, const QString& programDirectory, const FindExecutable& find) {
    const QString chm = programFile(programDirectory, QStringLiteral("帮助.chm"));
    if (windows) return {Launch::Kind::Shell, chm, {}};
    for (const QString& viewer : chmViewers()) {
        const QString program = find(viewer);
        if (!program.isEmpty()) return {Launch::Kind::Program, program, {chm}};
    }
    return {Launch::Kind::Shell, programFile(programDirectory, QStringLiteral("help/index.html")), {}};
}

Launch toolLaunch(SystemTool tool, bool windows, const QString& windowsDirectory,
                  const FindExecutable& find) {
    const SystemToolInfo& info = systemTool(tool);
    if (windows) {
        const QString path = info.fixedPath ? info.windowsPath : windowsDirectory + info.windowsPath;
        return {info.shellLaunch ? Launch::Kind::Shell : Launch::Kind::Program, path, {}};
    }
    for (const QString& command : info.counterparts) {
        // The table's own words: a program name and fixed options.
        QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString program = find(words.takeFirst());
        if (!program.isEmpty()) return {Launch::Kind::Program, program, words};
    }
    return {};
}

namespace {
QString quoteArgument(const QString& argument) {
    if (!argument.isEmpty() && !argument.contains(QRegularExpression(QStringLiteral("[ \\t\\n\\v\"]"))))
        return argument;
    QString out = QStringLiteral("\"");
    qsizetype backslashes = 0;
    for (const QChar c : argument) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        out += QString(c == QLatin1Char('"') ? backslashes * 2 + 1 : backslashes, QLatin1Char('\\'));
        backslashes = 0;
        out += c;
    }
    // Backslashes before the closing quote are doubled.
    out += QString(backslashes * 2, QLatin1Char('\\'));
    out += QLatin1Char('"');
    return out;
}
} // namespace

QString windowsCommandLine(const QString& program, const QStringList& arguments) {
    // The program's name is taken up to the next quote, without escapes; a
    // Windows path cannot hold a quote, so any quote in it is dropped.
    QString line = QLatin1Char('"') + QString(program).remove(QLatin1Char('"')) + QLatin1Char('"');
    for (const QString& argument : arguments)
        line += QLatin1Char(' ') + quoteArgument(argument);
    return line;
}

} // namespace tavrel
