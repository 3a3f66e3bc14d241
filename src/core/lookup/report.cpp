#include "core/lookup/report.h"

#include "core/lookup/extensionstore.h"
#include "core/lookup/pinyin.h"

namespace tavrel {

using texts::kCrLf;

QString toCapitals(const QString& text) {
    return text.toUpper();
}

QString recordReport(const QString& shownKey, const ExtensionRecord& r) {
    QString block = QStringLiteral("您查找的扩展名是：") + shownKey + kCrLf + kCrLf +
                    QStringLiteral("介绍：") + kCrLf + r.xinxi1 + kCrLf;
    if (r.xinxi2.contains(QStringLiteral("打开方式"))) block += kCrLf;
    block += r.xinxi2 + kCrLf + r.xinxi3 + kCrLf + r.xinxi4 + kCrLf + r.xinxi5 + kCrLf + r.xinxi6;
    return trimSpaces(block) + kCrLf + QStringLiteral("下载链接:") + kCrLf + r.lianjie;
}

QString numberedFileText() {
    return QStringLiteral("扩展名为：") + kCrLf + QStringLiteral("数字“000”到数字“999”") + kCrLf + kCrLf +
           QStringLiteral("介绍：") + kCrLf + QStringLiteral("1.用于为老版本（或备份）文件编号。") + kCrLf +
           QStringLiteral("2.用于为小范围的PC应用程序的多个用户相关数据文件编号。");
}

QString apologyText(const QString& key) {
    return QStringLiteral("    对不起，数据库里没有您所要查的扩展名（") + key +
           QStringLiteral("）。如果您知道这个扩展名的一些信息，请您提交扩展名。") + kCrLf + kCrLf + kCrLf +
           QStringLiteral("您还可以更新本软件，或者借助于以下搜索引擎，来查询此扩展名的相关信息。");
}

bool isNumberedFileKey(const QString& key) {
    // Ordinal comparison by character code; a prefix is the smaller text.
    return QString::compare(key, QStringLiteral("0"), Qt::CaseSensitive) >= 0 &&
           QString::compare(key, QStringLiteral("999"), Qt::CaseSensitive) <= 0;
}

QString visibleControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t')
            out += QLatin1String("\\t");
        else if (u == u'\n')
            out += QLatin1String("\\n");
        else if (u == u'\r')
            out += QLatin1String("\\r");
        else if (u < 0x20 || u == 0x7f)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if (u >= 0x80 && u <= 0x9f)
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

LookupOutcome xp(const QString& inputText, ExtensionStore* store, bool storeInUse, Echo echo) {
    LookupOutcome outcome;
    QString key = inputText;
    key.remove(QLatin1Char('.'));
    if (key.isEmpty()) {
        outcome.kind = LookupOutcome::Kind::Prompt;
        outcome.panelText = texts::kPrompt;
        return outcome;
    }
    outcome.lastExtension = key;
    auto shown = [echo](const QString& text) { return echo == Echo::Visible ? visibleControls(text) : text; };

    QString error;
    ExtensionStore::Problem problem =
        storeInUse ? ExtensionStore::Problem::InUse : ExtensionStore::Problem::None;
    const bool found = store && store->findFirst(key, &error, &problem);
    QString text;
    if (problem == ExtensionStore::Problem::InUse) {
        outcome.kind = LookupOutcome::Kind::DatabaseInUse;
        text = texts::kDatabaseInUse;
    } else if (!store || !error.isEmpty()) {
        outcome.kind = LookupOutcome::Kind::DatabaseUnusable;
        text = texts::kDatabaseUnusable;
    } else if (found) {
        outcome.kind = LookupOutcome::Kind::Found;
        text = recordReport(shown(toCapitals(key)), store->current());
    } else if (isNumberedFileKey(key)) {
        outcome.kind = LookupOutcome::Kind::NumberedFile;
        text = numberedFileText();
    } else {
        outcome.kind = LookupOutcome::Kind::Apology;
        text = apologyText(shown(key));
        outcome.showLinkButtons = true;
    }
    outcome.panelText = trimSpaces(text);
    return outcome;
}

} // namespace tavrel
