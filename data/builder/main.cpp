// Builds the program directory's extension database data.kxs and the default
// configuration file from our own entries (data/entries), the fact tables
// (data/facts) and the Chinese format names of shared-mime-info. Fails when a
// row breaks a rule of checkRecords() or a generated row a gate of
// checkGenerated(); prints what the database holds and how much of the list
// of common extensions (data/common) is hand-written.
#include "kxsbuild.h"

#include "core/config/settingsrecord.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QTextStream>

#include <cstdio>

namespace {
int fail(const QString& message) {
    std::fprintf(stderr, "kxsbuild: %s\n", qPrintable(message));
    return 1;
}

// The build date: SOURCE_DATE_EPOCH when set (reproducible builds), else today.
QDate buildDate() {
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok) return QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC).date();
    return QDate::currentDate();
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString entries, factsDir, mimeXml, dbOut, configOut, commonDir, reportDb, leftOutFile;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString& key = args.at(i);
        const QString& value = args.at(i + 1);
        if (key == QLatin1String("--entries"))
            entries = value;
        else if (key == QLatin1String("--facts"))
            factsDir = value;
        else if (key == QLatin1String("--mime-xml"))
            mimeXml = value;
        else if (key == QLatin1String("--db"))
            dbOut = value;
        else if (key == QLatin1String("--config"))
            configOut = value;
        else if (key == QLatin1String("--common"))
            commonDir = value;
        else if (key == QLatin1String("--report"))
            reportDb = value;
        else if (key == QLatin1String("--left-out"))
            leftOutFile = value;
        else
            return fail(QStringLiteral("unknown option %1").arg(key));
    }
    using namespace tavrel;
    QString error;
    QStringList common;
    if (!commonDir.isEmpty() && !build::readCommonList(commonDir, &common, &error)) return fail(error);
    // The report of a database built before.
    if (!reportDb.isEmpty()) {
        std::vector<ExtensionRecord> rows;
        if (!build::readDatabase(reportDb, &rows, &error)) return fail(error);
        std::printf("%s", build::report(rows, common).text().toUtf8().constData());
        return 0;
    }
    if (entries.isEmpty() || dbOut.isEmpty())
        return fail(QStringLiteral(
            "usage: kxsbuild --entries DIR [--facts DIR] [--mime-xml FILE] [--common DIR] "
            "[--left-out FILE] --db OUT [--config OUT]\n       kxsbuild --report DB [--common DIR]"));

    std::vector<ExtensionRecord> own;
    if (!build::readEntries(entries, &own, &error)) return fail(error);
    build::MimeNames names;
    if (!mimeXml.isEmpty() && !build::readMimeNames(mimeXml, &names, &error)) return fail(error);
    std::vector<ExtensionRecord> generated;
    QStringList leftOut;
    if (!factsDir.isEmpty()) {
        std::vector<build::FactSource> sources;
        std::vector<build::Fact> facts;
        if (!build::readFacts(factsDir, &sources, &facts, &error)) return fail(error);
        generated = build::generate(sources, facts, names, &leftOut);
    }
    // What the fact tables know but cannot name, and no entry of ours
    // describes: a list for the editors.
    QSet<QString> ownKeys;
    for (const ExtensionRecord& r : own)
        ownKeys.insert(r.kuozhanming.toLower());
    leftOut.removeIf([&](const QString& key) { return ownKeys.contains(key); });
    if (!leftOutFile.isEmpty()) {
        QFile file(leftOutFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write((leftOut.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0)
            return fail(QStringLiteral("cannot write %1").arg(leftOutFile));
    }
    // The generator leaves out what it cannot name; a generated row that
    // breaks a gate is a fault of the builder or of its tables.
    const QStringList gates = build::checkGenerated(generated);
    for (const QString& problem : gates)
        std::fprintf(stderr, "kxsbuild: %s\n", qPrintable(problem));
    if (!gates.isEmpty())
        return fail(QStringLiteral("%1 generated rows fail the quality gates (above); nothing written")
                        .arg(gates.size()));
    const std::vector<ExtensionRecord> all = build::merge(own, generated);
    // Every rule holds for every row, ours and generated ones alike.
    const QStringList fatal = build::checkRecords(all);
    for (const QString& problem : fatal)
        std::fprintf(stderr, "kxsbuild: %s\n", qPrintable(problem));
    if (!fatal.isEmpty())
        return fail(
            QStringLiteral("%1 rows break the database rules (above); nothing written").arg(fatal.size()));
    if (!build::writeDatabase(dbOut, all, &error)) return fail(error);

    if (!configOut.isEmpty()) {
        SettingsRecord record = SettingsRecord::defaults();
        record.kuozhanmingshu = QString::number(all.size());
        record.shijian = buildDate().toString(QStringLiteral("yyyy/M/d"));
        QFile file(configOut);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(config::write(record)) < 0)
            return fail(QStringLiteral("cannot write %1").arg(configOut));
    }
    std::printf("kxsbuild: %s", build::report(all, common).text().toUtf8().constData());
    std::printf("kxsbuild: %lld extensions of the fact tables left out: no data set names their format%s\n",
                static_cast<long long>(leftOut.size()),
                leftOutFile.isEmpty() ? " (--left-out FILE lists them)" : "");
    return 0;
}
