// Pinyin initials, the extension of a path and the lookup with its report
// on a small fixture database, for any text.
#include "core/lookup/extensionstore.h"
#include "core/lookup/pathext.h"
#include "core/lookup/pinyin.h"
#include "core/lookup/report.h"
#include "core/lookup/sqlite.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using namespace tavrel;

// A fixture database with a few rows, made once.
ExtensionStore* fixture() {
    static QTemporaryDir dir;
    static std::unique_ptr<ExtensionStore> store = [] {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("data.kxs"));
        QString error;
        {
            sql::Database db = sql::open(path, sql::OpenMode::Create, &error);
            if (!db) std::abort();
            const char* schema =
                "CREATE TABLE \"扩展名\" (\"扩展名\" TEXT, \"信息1\" TEXT, \"信息2\" TEXT, \"信息3\" TEXT, "
                "\"信息4\" TEXT, \"信息5\" TEXT, \"信息6\" TEXT, \"特别鸣谢\" TEXT, \"下载链接\" TEXT);"
                "INSERT INTO \"扩展名\" VALUES ('DOC', 'Word 文档', '打开方式：文字处理软件', '', '', '', "
                "'', "
                "'张三', 'https://example.org/doc');"
                "INSERT INTO \"扩展名\" VALUES ('txt', '文本文件', NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
                "INSERT INTO \"扩展名\" VALUES ('WD', '文档', '', '', '', '', '', '', '');";
            if (!sql::exec(db.get(), QString::fromUtf8(schema), &error)) std::abort();
        }
        auto opened = ExtensionStore::open(path, &error);
        if (!opened) std::abort();
        return opened;
    }();
    return store.get();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    ExtensionStore* store = fixture();

    // Typed text: trimmed, turned into initials, cut to the input box.
    const LookupOutcome typed = xp(normaliseQuery(trimSpaces(text)).left(20), store);
    // A dropped file: its extension as it is.
    const LookupOutcome dropped = xp(GetExtension(text).left(20), store, false, Echo::Visible);
    py(text);
    for (const LookupOutcome* o : {&typed, &dropped}) {
        if (o->kind == LookupOutcome::Kind::DatabaseUnusable || o->kind == LookupOutcome::Kind::DatabaseInUse)
            std::abort(); // the fixture is sound: any such answer is a fault
        if (o->panelText.isEmpty()) std::abort();
    }
    // Echoed for a terminal, the report holds no control character but the
    // panel's own CR LF.
    const QString shown = dropped.panelText;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t c = shown.at(i).unicode();
        if (c == u'\r' && i + 1 < shown.size() && shown.at(i + 1) == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f)) std::abort();
    }
    return 0;
}
