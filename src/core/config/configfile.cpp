#include "core/config/configfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tavrel::config {

Loaded load(const QString& path) {
    QByteArray bytes;
    bool readable = false;
    if (QFileInfo(path).isFile()) {
        QFile file(path);
        readable = file.open(QIODevice::ReadOnly);
        if (readable) bytes = file.readAll();
    }
    ReadResult read = config::read(bytes);
    Loaded loaded;
    loaded.unreadable = !readable;
    if (!readable)
        loaded.problems << QStringLiteral("文件无法读取");
    else
        loaded.problems = read.problems;
    loaded.reset = sanitise(&read.record);
    // A missing count is as unreadable as a wrong one.
    constexpr int kCountLine = 5;
    if (read.badLines.contains(kCountLine) && !loaded.reset.contains(QStringLiteral("kuozhanmingshu")))
        loaded.reset << QStringLiteral("kuozhanmingshu");
    loaded.record = read.record;

    QList<int> lines = read.badLines;
    for (const QString& field : std::as_const(loaded.reset))
        for (int line = 1; line <= kLineCount; ++line)
            if (fieldLabel(line) == fieldLabel(field)) lines << line;
    std::sort(lines.begin(), lines.end());
    for (int line : std::as_const(lines))
        if (!loaded.resetLabels.contains(fieldLabel(line))) loaded.resetLabels << fieldLabel(line);
    return loaded;
}

QString resetNotice(const Loaded& loaded) {
    if (loaded.unreadable) return QStringLiteral("无法读取配置文件 程序配置.kxp，本次使用默认设置。");
    if (loaded.resetLabels.isEmpty()) return {};
    return QStringLiteral("配置文件 程序配置.kxp 中有设置无法使用，已改用默认值：%1。")
        .arg(loaded.resetLabels.join(QStringLiteral("、")));
}

files::WriteResult save(const QString& path, const SettingsRecord& record) {
    return files::writeWhole(path, write(record));
}

} // namespace tavrel::config
