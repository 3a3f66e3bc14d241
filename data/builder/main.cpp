// Builds the program directory's extension database data.kxs and the default
// configuration file from the entries under data/ and the shared-mime-info
// formats of this machine.
#include "kxsbuild.h"

#include "app/settingsrecord.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {
int fail(const QString& message)
{
    std::fprintf(stderr, "kxsbuild: %s\n", qPrintable(message));
    return 1;
}

// The build date: SOURCE_DATE_EPOCH when set (reproducible builds), else today.
QDate buildDate()
{
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok) return QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC).date();
    return QDate::currentDate();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString entries, mimeXml, dbOut, configOut;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString& key = args.at(i);
        const QString& value = args.at(i + 1);
        if (key == QLatin1String("--entries")) entries = value;
        else if (key == QLatin1String("--mime-xml")) mimeXml = value;
        else if (key == QLatin1String("--db")) dbOut = value;
        else if (key == QLatin1String("--config")) configOut = value;
        else return fail(QStringLiteral("unknown option %1").arg(key));
    }
    if (entries.isEmpty() || dbOut.isEmpty())
        return fail(QStringLiteral("usage: kxsbuild --entries DIR [--mime-xml FILE] --db OUT [--config OUT]"));

    using namespace tavrel;
    QString error;
    std::vector<ExtensionRecord> own;
    if (!build::readEntries(entries, &own, &error)) return fail(error);
    std::vector<ExtensionRecord> imported;
    if (!mimeXml.isEmpty() && !build::readSharedMimeInfo(mimeXml, &imported, &error)) return fail(error);
    const std::vector<ExtensionRecord> all = build::merge(own, imported);
    if (!build::writeDatabase(dbOut, all, &error)) return fail(error);

    if (!configOut.isEmpty()) {
        SettingsRecord record = SettingsRecord::defaults();
        record.kuozhanmingshu = QString::number(all.size());
        record.shijian = buildDate().toString(QStringLiteral("yyyy/M/d"));
        QFile file(configOut);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(config::write(record)) < 0)
            return fail(QStringLiteral("cannot write %1").arg(configOut));
    }
    std::printf("kxsbuild: %zu extensions (%zu own, %zu imported)\n", all.size(), own.size(),
                all.size() - own.size());
    return 0;
}
