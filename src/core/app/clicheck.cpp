#include "core/app/clicheck.h"

#include "core/check/filecheck.h"
#include "core/lookup/extensionstore.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTextStream>

namespace tavrel::cli {

namespace {

std::vector<OpenWithProgram> programsOf(const check::FileCheck& c, const OpenWithQuery& programs) {
    if (!programs) return {};
    return programs(check::programQueryType(c), check::programQueryExtension(c));
}

QString kindKey(LookupOutcome::Kind kind) {
    switch (kind) {
    case LookupOutcome::Kind::Prompt:
        return QStringLiteral("prompt");
    case LookupOutcome::Kind::Found:
        return QStringLiteral("found");
    case LookupOutcome::Kind::NumberedFile:
        return QStringLiteral("numberedFile");
    case LookupOutcome::Kind::Apology:
        return QStringLiteral("apology");
    case LookupOutcome::Kind::DatabaseUnusable:
        return QStringLiteral("databaseUnusable");
    case LookupOutcome::Kind::DatabaseInUse:
        return QStringLiteral("databaseInUse");
    }
    return {};
}

void printJsonLine(QTextStream& out, const QJsonObject& object) {
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << "\n";
}

// The categories of the scan's summary, in the order it names them.
struct Tally {
    qint64 seen = 0;
    qint64 unreadable = 0;
    qint64 mismatch = 0;
    qint64 noExtension = 0;
    qint64 dangerous = 0;
    qint64 empty = 0;
};

} // namespace

QString filePanelText(const QString& reportText, const QString& path, bool withCheck, ExtensionStore* names,
                      const OpenWithQuery& programs) {
    if (!withCheck) return reportText;
    const auto c = check::checkFile(path, names);
    if (!c) return reportText;
    return reportText + QStringLiteral("\r\n\r\n") + check::checkBlock(*c, programsOf(*c, programs));
}

QJsonValue fileCheckJson(const QString& path, ExtensionStore* names, const OpenWithQuery& programs) {
    const auto c = check::checkFile(path, names);
    if (!c) return QJsonValue::Null;
    return check::toJson(*c, programsOf(*c, programs));
}

QJsonObject lookupJson(const LookupOutcome& outcome, ExtensionStore* store) {
    QJsonObject o{{QStringLiteral("kind"), kindKey(outcome.kind)},
                  {QStringLiteral("key"), outcome.lastExtension},
                  {QStringLiteral("panelText"), outcome.panelText}};
    if (outcome.kind == LookupOutcome::Kind::Found && store) {
        const ExtensionRecord& r = store->current();
        o.insert(QStringLiteral("record"), QJsonObject{{QStringLiteral("扩展名"), r.kuozhanming},
                                                       {QStringLiteral("信息1"), r.xinxi1},
                                                       {QStringLiteral("信息2"), r.xinxi2},
                                                       {QStringLiteral("信息3"), r.xinxi3},
                                                       {QStringLiteral("信息4"), r.xinxi4},
                                                       {QStringLiteral("信息5"), r.xinxi5},
                                                       {QStringLiteral("信息6"), r.xinxi6},
                                                       {QStringLiteral("特别鸣谢"), r.mingxie},
                                                       {QStringLiteral("下载链接"), r.lianjie}});
    }
    return o;
}

int runCheck(const QString& path, bool json, ExtensionStore* names, const Environment& env, QTextStream& out,
             QTextStream& err) {
    const auto c = check::checkFile(path, names);
    if (!c) {
        err << "tavrel: 无法读取文件：" << path << "\n";
        err.flush();
        return 1;
    }
    const std::vector<OpenWithProgram> programs = programsOf(*c, env.programs);
    if (json) {
        QJsonObject o = check::toJson(*c, programs);
        o.insert(QStringLiteral("path"), path);
        printJsonLine(out, o);
    } else {
        out << check::checkBlock(*c, programs) << "\n";
    }
    out.flush();
    return 0;
}

int runScan(const QString& folder, bool json, ExtensionStore* names, const Environment& env, QTextStream& out,
            QTextStream& err) {
    const QFileInfo root(folder);
    if (!root.isDir() || !root.isReadable()) {
        err << "tavrel: 无法读取文件夹：" << folder << "\n";
        err.flush();
        return 2;
    }
    const QDir base(folder);
    Tally tally;
    // NoSymLinks: a link, to a file or a folder, may lead out of the folder
    // (or round in a circle); the walk never follows one.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Sockets, devices and FIFOs are no files to check (a FIFO would
        // block the read).
        if (!it.fileInfo().isFile()) continue;
        ++tally.seen;
        if (env.errorIsTerminal && tally.seen % 1000 == 0) {
            err << "\r已检查 " << tally.seen << " 个文件…";
            err.flush();
        }
        const QString shown = base.relativeFilePath(path);
        const auto c = check::checkFile(path, names);
        if (!c) {
            ++tally.unreadable;
            if (json)
                printJsonLine(out, {{QStringLiteral("path"), shown}, {QStringLiteral("unreadable"), true}});
            else
                out << shown << "\t无法读取\n";
            continue;
        }
        QStringList notes;
        if (c->verdict == check::FileCheck::Verdict::Empty) ++tally.empty;
        if (c->verdict == check::FileCheck::Verdict::Mismatch) {
            ++tally.mismatch;
            notes << QStringLiteral("扩展名是 .%1，但内容是%2")
                         .arg(c->extension, check::afterChinese(c->contentName));
        }
        if (c->verdict == check::FileCheck::Verdict::NoExtension) {
            ++tally.noExtension;
            notes << (c->usualExtension.isEmpty()
                          ? QStringLiteral("没有扩展名")
                          : QStringLiteral("没有扩展名，内容是%1（.%2）")
                                .arg(check::afterChinese(c->contentName), c->usualExtension));
        }
        if (!c->dangers.empty()) ++tally.dangerous;
        for (const check::Danger& d : c->dangers)
            notes << QStringLiteral("危险：") + d.reason;
        if (notes.isEmpty()) continue;
        if (json) {
            QJsonObject o = check::toJson(*c, {});
            o.remove(QStringLiteral("programs"));
            o.insert(QStringLiteral("path"), shown);
            printJsonLine(out, o);
        } else {
            out << shown << "\t" << notes.join(QStringLiteral("；")) << "\n";
        }
    }
    if (env.errorIsTerminal && tally.seen >= 1000) {
        err << "\r" << QString(40, QLatin1Char(' ')) << "\r";
        err.flush();
    }
    if (json) {
        printJsonLine(out, {{QStringLiteral("summary"),
                             QJsonObject{{QStringLiteral("files"), tally.seen},
                                         {QStringLiteral("mismatch"), tally.mismatch},
                                         {QStringLiteral("noExtension"), tally.noExtension},
                                         {QStringLiteral("dangerous"), tally.dangerous},
                                         {QStringLiteral("empty"), tally.empty},
                                         {QStringLiteral("unreadable"), tally.unreadable}}}});
    } else {
        out << "共检查 " << tally.seen << " 个文件：扩展名与内容不符 " << tally.mismatch << " 个，没有扩展名 "
            << tally.noExtension << " 个，有危险 " << tally.dangerous << " 个，空文件 " << tally.empty
            << " 个，无法读取 " << tally.unreadable << " 个。\n";
    }
    out.flush();
    const bool attention = tally.mismatch + tally.noExtension + tally.dangerous + tally.unreadable > 0;
    return attention ? 1 : 0;
}

} // namespace tavrel::cli
