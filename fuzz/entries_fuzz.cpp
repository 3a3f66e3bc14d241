// The database builder's reader of hand-written entries (TSV) on any bytes.
#include "kxsbuild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("entries.tsv"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    std::vector<tavrel::ExtensionRecord> records;
    QString error;
    const bool ok = tavrel::build::readEntries(dir.path(), &records, &error);
    // A refusal always says why.
    if (!ok && error.isEmpty()) std::abort();
    if (ok) tavrel::build::checkRecords(records);
    return 0;
}
