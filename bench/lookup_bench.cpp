// One lookup from typed text to panel text, on the shipped database and on a
// generated one of a million rows.
#include "core/lookup/extensionstore.h"
#include "core/lookup/pinyin.h"
#include "core/lookup/report.h"
#include "core/lookup/schema.h"
#include "core/lookup/sqlite.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

using namespace tavrel;

// Builds a database of `rows` generated extensions (keys "e0", "e1", ...)
// with the same index as the shipped one.
QString generatedDatabase(QTemporaryDir& dir, int rows) {
    const QString path = dir.filePath(QStringLiteral("big.kxs"));
    QString error;
    sql::Database db = sql::open(path, sql::OpenMode::Create, &error);
    sql::exec(db.get(), QStringLiteral("PRAGMA journal_mode=OFF; BEGIN;") + schema::createTable(), &error);
    sql::Statement insert = sql::prepare(db.get(), schema::insertRow(), &error);
    // Every row but its key is the same; a reset keeps the bindings.
    const QString fields[] = {QStringLiteral("生成的测试条目"),
                              QStringLiteral("打开方式：任意程序"),
                              QStringLiteral("MIME 类型：application/octet-stream"),
                              QStringLiteral("类别：数据"),
                              QStringLiteral("提示"),
                              QString(),
                              QStringLiteral("基准"),
                              QString()};
    for (int f = 0; f < 8; ++f)
        sql::bindText(insert.get(), f + 2, fields[f]);
    for (int i = 0; i < rows; ++i) {
        sqlite3_reset(insert.get());
        sql::bindText(insert.get(), 1, QStringLiteral("e%1").arg(i));
        sqlite3_step(insert.get());
    }
    insert.reset();
    sql::exec(db.get(), schema::createIndex() + QStringLiteral("COMMIT;"), &error);
    return path;
}

void lookupLoop(benchmark::State& state, ExtensionStore& store, const QStringList& inputs) {
    qsizetype i = 0;
    for (auto _ : state) {
        const LookupOutcome outcome = xp(normaliseQuery(inputs.at(i)), &store);
        benchmark::DoNotOptimize(outcome.panelText.constData());
        i = (i + 1) % inputs.size();
    }
}

void BM_LookupShipped(benchmark::State& state) {
    QString error;
    auto store = ExtensionStore::open(QStringLiteral(TAVREL_PROGRAM_DIR "/data.kxs"), &error);
    if (!store) {
        state.SkipWithError("shipped database missing");
        return;
    }
    lookupLoop(state, *store,
               {QStringLiteral("doc"), QStringLiteral("文档"), QStringLiteral("mp3"), QStringLiteral("zzzz"),
                QStringLiteral("7z"), QStringLiteral("pdf"), QStringLiteral("123")});
}
BENCHMARK(BM_LookupShipped);

// Opening runs SQLite's quick check over the whole file.
void BM_OpenShipped(benchmark::State& state) {
    for (auto _ : state) {
        QString error;
        auto store = ExtensionStore::open(QStringLiteral(TAVREL_PROGRAM_DIR "/data.kxs"), &error);
        if (!store) {
            state.SkipWithError("shipped database missing");
            return;
        }
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_OpenShipped)->Unit(benchmark::kMillisecond);

void BM_LookupMillionRows(benchmark::State& state) {
    static QTemporaryDir dir;
    static const QString path = generatedDatabase(dir, 1000000);
    QString error;
    auto store = ExtensionStore::open(path, &error);
    if (!store) {
        state.SkipWithError("generated database missing");
        return;
    }
    lookupLoop(state, *store,
               {QStringLiteral("e123456"), QStringLiteral("E999999"), QStringLiteral("e5"),
                QStringLiteral("nope"), QStringLiteral("文档")});
}
BENCHMARK(BM_LookupMillionRows);

} // namespace

BENCHMARK_MAIN();
