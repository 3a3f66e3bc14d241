// The file check: one file warm (content, dangers and the programs that open
// it), and a scan of a generated folder of 10,000 files compared with
// `file --mime-type` run once over the same files.
#include "core/app/clicheck.h"
#include "core/check/filecheck.h"
#include "core/lookup/extensionstore.h"
#include "platform/native.h"
#include "support/checkfiles.h"
#include "support/fixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tavrel;

constexpr int kScanFiles = 10000;

std::unique_ptr<ExtensionStore> shippedStore() {
    QString error;
    return ExtensionStore::open(QStringLiteral(TAVREL_PROGRAM_DIR "/data.kxs"), &error);
}

// A folder of files of a dozen kinds, some under wrong names, in 100
// subfolders.
struct ScanFolder {
    ScanFolder() {
        const QByteArray text = "纯文本的一行\n";
        const std::vector<std::pair<QString, QByteArray>> kinds{
            {QStringLiteral("png"), test::pngBytes()},
            {QStringLiteral("doc"), test::pngBytes()},
            {QStringLiteral("zip"), test::zipBytes()},
            {QStringLiteral("docx"), test::docxBytes()},
            {QStringLiteral("exe"), test::windowsProgramBytes()},
            {QStringLiteral("pdf"), test::windowsProgramBytes()},
            {QStringLiteral("txt"), text.repeated(200)},
            {QString(), test::zipBytes()},
            {QStringLiteral("c"), "int main(void) { return 0; }\n"},
            {QStringLiteral("html"), "<!DOCTYPE html><html></html>"},
        };
        for (int i = 0; i < kScanFiles; ++i) {
            const auto& [ext, bytes] = kinds[std::size_t(i) % kinds.size()];
            const QString name = QStringLiteral("d%1/f%2").arg(i % 100).arg(i) +
                                 (ext.isEmpty() ? QString() : QLatin1Char('.') + ext);
            test::writeFile(dir.filePath(name), bytes);
            paths << dir.filePath(name);
        }
    }
    QTemporaryDir dir;
    QStringList paths;
};

ScanFolder& scanFolder() {
    static ScanFolder folder;
    return folder;
}

void BM_CheckOneFileWarm(benchmark::State& state) {
    QTemporaryDir dir;
    test::makeCheckFiles(dir.path());
    const QString path = QDir(dir.path()).filePath(test::checkfiles::kPngAsDoc);
    auto store = shippedStore();
    std::unique_ptr<Platform> platform = makeNativePlatform();
    for (auto _ : state) {
        const auto c = check::checkFile(path, store.get());
        const auto programs =
            platform->programsFor(check::programQueryType(*c), check::programQueryExtension(*c));
        benchmark::DoNotOptimize(check::checkBlock(*c, programs));
    }
}
BENCHMARK(BM_CheckOneFileWarm)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The two halves: the file (content and dangers) and the system's registry.
void BM_ContentAndDangersWarm(benchmark::State& state) {
    QTemporaryDir dir;
    test::makeCheckFiles(dir.path());
    const QString path = QDir(dir.path()).filePath(test::checkfiles::kDoubleExtension);
    auto store = shippedStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(check::checkFile(path, store.get()));
}
BENCHMARK(BM_ContentAndDangersWarm)->Unit(benchmark::kMicrosecond);

void BM_ProgramsWarm(benchmark::State& state) {
    std::unique_ptr<Platform> platform = makeNativePlatform();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform->programsFor(QStringLiteral("image/png"), QStringLiteral("png")));
}
BENCHMARK(BM_ProgramsWarm)->Unit(benchmark::kMicrosecond);

void BM_ScanTenThousandFiles(benchmark::State& state) {
    ScanFolder& folder = scanFolder();
    auto store = shippedStore();
    for (auto _ : state) {
        QString sink;
        QTextStream out(&sink);
        QTextStream err(&sink);
        cli::runScan(folder.dir.path(), false, store.get(), {}, out, err);
        benchmark::DoNotOptimize(sink);
    }
    state.counters["per_file_us"] =
        benchmark::Counter(double(kScanFiles) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScanTenThousandFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same files through `file --mime-type`, one process for all of them.
void BM_FileMimeTypeTenThousandFiles(benchmark::State& state) {
    ScanFolder& folder = scanFolder();
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("file"),
                QStringList{QStringLiteral("--mime-type"), QStringLiteral("--")} + folder.paths);
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError("file --mime-type did not run");
            return;
        }
        benchmark::DoNotOptimize(p.readAllStandardOutput());
    }
}
BENCHMARK(BM_FileMimeTypeTenThousandFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
