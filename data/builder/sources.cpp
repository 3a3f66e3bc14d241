// Reading the builder's inputs: our own entries, the fact tables and the
// Chinese names of shared-mime-info.
#include "checks.h"
#include "generator.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace tavrel::build {

bool readEntries(const QString& directory, std::vector<ExtensionRecord>* out, QString* error) {
    QDir dir(directory);
    const QStringList files = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        *error = QStringLiteral("%1: no *.tsv entry files").arg(directory);
        return false;
    }
    QHash<QString, QString> seen; // folded key -> where
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: cannot read").arg(file.fileName());
            return false;
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines.at(i);
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const QString where = QStringLiteral("%1:%2").arg(name).arg(i + 1);
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f.size() != 9) {
                *error = QStringLiteral("%1: %2 fields, 9 expected").arg(where).arg(f.size());
                return false;
            }
            if (!validKey(f[0])) {
                *error = QStringLiteral("%1: bad key \"%2\"").arg(where, f[0]);
                return false;
            }
            const QString folded = f[0].toLower();
            if (seen.contains(folded)) {
                *error =
                    QStringLiteral("%1: key \"%2\" already given at %3").arg(where, f[0], seen.value(folded));
                return false;
            }
            seen.insert(folded, where);
            out->push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
        }
    }
    return true;
}

namespace {

// Lines of a UTF-8 TSV file with a header line that must start with
// `header`; false and `error` when it cannot be read or the header differs.
bool readTable(const QString& path, const QString& header, QStringList* lines, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read").arg(path);
        return false;
    }
    *lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : *lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (lines->isEmpty() || !lines->first().startsWith(header)) {
        *error = QStringLiteral("%1:1: header \"%2\" expected").arg(path, header);
        return false;
    }
    return true;
}

} // namespace
bool readFacts(const QString& directory, std::vector<FactSource>* sources, std::vector<Fact>* facts,
               QString* error) {
    const QDir dir(directory);
    QStringList lines;
    const QString sourcesPath = dir.filePath(QStringLiteral("sources.tsv"));
    if (!readTable(sourcesPath, QStringLiteral("id\tweight\tcredit\tlicence"), &lines, error)) return false;
    static const QRegularExpression idPattern(QStringLiteral("^[a-z0-9-]+$"));
    QSet<QString> ids;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty()) continue;
        const QStringList f = lines.at(i).split(QLatin1Char('\t'));
        bool ok = false;
        FactSource s;
        if (f.size() >= 4) {
            s = {f[0], f[1].toInt(&ok), f[2], f[3]};
        }
        if (!ok || s.weight < 1 || !idPattern.match(s.id).hasMatch() || s.credit.isEmpty() ||
            ids.contains(s.id)) {
            *error = QStringLiteral("%1:%2: bad source line").arg(sourcesPath).arg(i + 1);
            return false;
        }
        ids.insert(s.id);
        sources->push_back(s);
    }

    static const QRegularExpression keyPattern(QStringLiteral("^[a-z0-9_~$+-]+$"));
    for (const FactSource& s : *sources) {
        const QString path = dir.filePath(s.id + QStringLiteral(".tsv"));
        if (!readTable(path, QStringLiteral("ext\tname\tmime\tcategory\torigin\tsource"), &lines, error))
            return false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (lines.at(i).isEmpty()) continue;
            const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 1);
            const QStringList f = lines.at(i).split(QLatin1Char('\t'));
            if (f.size() != 6) {
                *error = QStringLiteral("%1: %2 fields, 6 expected").arg(where).arg(f.size());
                return false;
            }
            const Fact fact{f[0], f[1], f[2], f[3], f[4], f[5]};
            if (!keyPattern.match(fact.ext).hasMatch() || fact.ext.size() > kMaxKeyLength) {
                *error = QStringLiteral("%1: bad key \"%2\"").arg(where, fact.ext);
                return false;
            }
            if (!categories().count(fact.category)) {
                *error = QStringLiteral("%1: unknown category \"%2\"").arg(where, fact.category);
                return false;
            }
            if (fact.source != s.id) {
                *error = QStringLiteral("%1: source \"%2\" in the table of %3").arg(where, fact.source, s.id);
                return false;
            }
            facts->push_back(fact);
        }
    }
    return true;
}

bool readMimeNames(const QString& xmlPath, MimeNames* out, QString* error) {
    QFile file(xmlPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read").arg(xmlPath);
        return false;
    }
    QXmlStreamReader xml(&file);
    QString type;
    int depth = 0;
    int typeDepth = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const QStringView name = xml.name();
            const auto attrs = xml.attributes();
            if (name == QLatin1String("mime-type")) {
                type = attrs.value(QLatin1String("type")).toString().toLower();
                typeDepth = depth;
            } else if (!type.isEmpty() && depth == typeDepth + 1) {
                if (name == QLatin1String("comment")) {
                    const bool zh = attrs.value(QLatin1String("xml:lang")) == QLatin1String("zh_CN");
                    const QString text = xml.readElementText().simplified();
                    --depth;
                    if (zh && !text.isEmpty()) out->chinese.insert(type, text);
                } else if (name == QLatin1String("alias")) {
                    out->alias.insert(attrs.value(QLatin1String("type")).toString().toLower(), type);
                }
            }
        } else if (xml.isEndElement()) {
            if (depth == typeDepth) {
                type.clear();
                typeDepth = -1;
            }
            --depth;
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("%1: %2 at line %3").arg(xmlPath, xml.errorString()).arg(xml.lineNumber());
        return false;
    }
    return true;
}
} // namespace tavrel::build
