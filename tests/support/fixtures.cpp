#include "support/fixtures.h"

#include "core/app/startup.h"
#include "core/config/settingsrecord.h"
#include "core/lookup/schema.h"
#include "core/lookup/sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#ifdef __linux__
#include <csignal>
#include <cstdio>
#include <sys/mount.h>
#include <sys/resource.h>
#endif

namespace tavrel::test {

void makeDatabase(const QString& path, const std::vector<Row>& rows, const QStringList& extraColumns) {
    QFile::remove(path);
    QString error;
    sql::Database db = sql::open(path, sql::OpenMode::Create, &error);
    ASSERT_TRUE(db) << error.toStdString();
    ASSERT_TRUE(sql::exec(db.get(), schema::createTable(extraColumns), &error)) << error.toStdString();
    sql::Statement insert = sql::prepare(db.get(), schema::insertRow(), &error);
    ASSERT_TRUE(insert) << error.toStdString();
    for (const Row& r : rows) {
        sqlite3_reset(insert.get());
        sqlite3_clear_bindings(insert.get());
        for (size_t i = 0; i < r.size() && i < 9; ++i)
            if (r[i]) sql::bindText(insert.get(), int(i + 1), *r[i]);
        ASSERT_EQ(sqlite3_step(insert.get()), SQLITE_DONE);
    }
}

Row row(const QString& key, const QString& i1, const QString& i2, const QString& i3, const QString& i4,
        const QString& i5, const QString& i6, const QString& credit, const QString& link) {
    return {key, i1, i2, i3, i4, i5, i6, credit, link};
}

std::vector<Row> standardRows() {
    return {
        row(QStringLiteral("TXT"), QStringLiteral("纯文本文件"), QStringLiteral("打开方式：记事本"),
            QStringLiteral("第三行"), QStringLiteral("第四行"), QStringLiteral("第五行"),
            QStringLiteral("第六行  "), QStringLiteral("首行鸣谢"),
            QStringLiteral("https://example.org/txt  ")),
        row(QStringLiteral("DOC"), QStringLiteral("Word 文档"), QStringLiteral("用文字处理软件编辑"),
            QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
            QStringLiteral("张三"), QStringLiteral("https://example.org/doc")),
        row(QStringLiteral("doc"), QStringLiteral("第二个 doc 行"), {}, {}, {}, {}, {},
            QStringLiteral("李四"), {}),
        {QStringLiteral("empty")},
        row(QStringLiteral("it's"), QStringLiteral("带撇号的键"), {}, {}, {}, {}, {}, QStringLiteral("王五"),
            {}),
        row(QStringLiteral("7z"), QStringLiteral("7-Zip 压缩包"), QStringLiteral("打开方式：7-Zip"), {}, {},
            {}, {}, QStringLiteral("赵六"), QStringLiteral("https://www.7-zip.org/")),
    };
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

ProgramDir::ProgramDir() {
    for (const QString& name : companionFiles()) {
        if (name == QLatin1String("data.kxs"))
            makeDatabase(file(name), standardRows());
        else if (name == QStringLiteral("程序配置.kxp"))
            writeFile(file(name), config::write(SettingsRecord::defaults()));
        else
            writeFile(file(name), "companion\r\n");
    }
}

QString ProgramDir::file(const QString& name) const {
    return dir.filePath(name);
}

#ifdef __linux__
FileSizeLimit::FileSizeLimit(long bytes) {
    rlimit old{};
    if (::getrlimit(RLIMIT_FSIZE, &old) != 0) return;
    m_old[0] = old.rlim_cur;
    m_old[1] = old.rlim_max;
    // A write past the limit would otherwise end the process with SIGXFSZ.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    tight.rlim_cur = rlim_t(bytes);
    active = ::setrlimit(RLIMIT_FSIZE, &tight) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    if (!active) return;
    rlimit old{};
    old.rlim_cur = rlim_t(m_old[0]);
    old.rlim_max = rlim_t(m_old[1]);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, m_oldHandler);
}

TinyDisk::TinyDisk(int kilobytes) {
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    mounted = ::mount("tavrel-test", QFile::encodeName(dir.path()).constData(), "tmpfs", 0,
                      options.constData()) == 0;
}

TinyDisk::~TinyDisk() {
    if (mounted) ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
}

void TinyDisk::fill() {
    std::FILE* f = std::fopen(QFile::encodeName(dir.filePath(QStringLiteral("filler"))).constData(), "wb");
    if (!f) return;
    std::setvbuf(f, nullptr, _IONBF, 0);
    const char block[512] = {};
    while (std::fwrite(block, 1, sizeof block, f) == sizeof block) {
    }
    while (std::fwrite(block, 1, 1, f) == 1) {
    }
    std::fclose(f);
}
#else
FileSizeLimit::FileSizeLimit(long) {}
FileSizeLimit::~FileSizeLimit() {}
TinyDisk::TinyDisk(int) {}
TinyDisk::~TinyDisk() {}
void TinyDisk::fill() {}
#endif

} // namespace tavrel::test
