#pragma once

#include "core/lookup/extensionrecord.h"

#include <QString>

namespace tavrel {

// The input box takes at most this many characters; the command line cuts
// its text to the same length.
inline constexpr int kInputMaxLength = 20;

class ExtensionStore;

namespace texts {
inline const QString kCrLf = QStringLiteral("\r\n");
inline const QString kPrompt = QStringLiteral("请输入扩展名后再进行查询！");
// Shown in place of a report when the database could not be opened or read.
inline const QString kDatabaseUnusable =
    QStringLiteral("对不起，扩展名数据库 data.kxs 无法读取（文件已损坏或不是扩展名数据库），暂时不能查询。");
// Shown when another program holds the database locked for longer than the
// lookup waits.
inline const QString kDatabaseInUse =
    QStringLiteral("对不起，扩展名数据库 data.kxs 正被其他程序使用，暂时不能查询。请稍后再试。");
} // namespace texts

// The record report for extension `shownKey` (already in capitals).
QString recordReport(const QString& shownKey, const ExtensionRecord& record);
// The fixed text for a missing extension from "0" to "999".
QString numberedFileText();
// The apology for a missing extension, with the key as it reached the lookup.
QString apologyText(const QString& key);
// Lower-case letters replaced by their capitals.
QString toCapitals(const QString& text);
// A missing key between "0" and "999", compared as text.
bool isNumberedFileKey(const QString& key);

// What one run of the lookup decided.
struct LookupOutcome {
    enum class Kind { Prompt, Found, NumberedFile, Apology, DatabaseUnusable, DatabaseInUse };
    Kind kind = Kind::Prompt;
    QString panelText;
    // Every outcome but the prompt sets LastExtension, empties the input box,
    // hides or shows the link buttons and gives the input box the focus.
    QString lastExtension;
    bool showLinkButtons = false;
    bool isPrompt() const { return kind == Kind::Prompt; }
};

// The text with every control character (C0, DEL, C1) shown as a visible
// escape: \t, \n, \r, \xHH, \uHHHH. For text echoed to a terminal.
QString visibleControls(const QString& text);

// How the report shows the user's own text: as typed (the output panel) or
// with control characters made visible (the command line).
enum class Echo { AsTyped, Visible };

// The lookup of the text left in the input box. `store` may be null when the
// database could not be opened (`storeInUse` then says whether it was
// locked rather than damaged). A search that matched makes the found row the
// store's current row.
LookupOutcome xp(const QString& inputText, ExtensionStore* store, bool storeInUse = false,
                 Echo echo = Echo::AsTyped);

} // namespace tavrel
