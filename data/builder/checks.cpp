// The rules every shipped row keeps, and the gates every generated row
// passes.
#include "checks.h"
#include "generator.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace tavrel::build {

namespace {

const QString kAlso = QStringLiteral("；也可能是");

// 信息1 as the formats it names: the likeliest, then those after "也可能是"
// (split at "、" and at the last "或"), without the closing "等" and "。".
QStringList namedFormats(QString text) {
    if (text.endsWith(QStringLiteral("。"))) text.chop(1);
    const qsizetype also = text.indexOf(kAlso);
    if (also < 0) return {text};
    QString tail = text.mid(also + kAlso.size());
    if (tail.endsWith(QStringLiteral("等"))) tail.chop(1);
    QStringList items = tail.split(QStringLiteral("、"));
    const qsizetype lastOr = items.back().lastIndexOf(QStringLiteral("或"));
    if (lastOr > 0) {
        const QString last = items.takeLast();
        items << last.left(lastOr).trimmed() << last.mid(lastOr + 1).trimmed();
    }
    items.prepend(text.left(also));
    for (QString& item : items)
        item = item.trimmed();
    return items;
}

// The Latin letters and digits of a phrase, in lower case: what tells two
// phrases of formats apart ("Roff Manpage 标记语言文件": roffmanpage).
QString latinKey(const QString& phrase) {
    QString key;
    for (QChar c : phrase)
        if (c.unicode() < 0x80 && c.isLetterOrNumber()) key += c.toLower();
    return key;
}

// The extension's own name in capitals followed by a noun, the way rows
// used to say "DAT 格式的数据文件": the extension is no name.
bool onlyExtension(const QString& phrase, const QString& ext) {
    return phrase.startsWith(ext.toUpper() + QStringLiteral(" 格式的"));
}

} // namespace

bool validKey(const QString& key) {
    // What a Windows file name allows after its last dot: no control
    // characters, none of \ / : * ? " < > |, and (being after the last dot)
    // no dot. Windows drops spaces at the end of a name, and the lookup box
    // trims them at both ends.
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|.");
    if (key.isEmpty() || key.size() > kMaxKeyLength || key.front() == QLatin1Char(' ') ||
        key.back() == QLatin1Char(' '))
        return false;
    return std::none_of(key.begin(), key.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c);
    });
}

bool samePhrasedFormat(const QString& a, const QString& b) {
    if (a == b) return true;
    const QString x = latinKey(a);
    const QString y = latinKey(b);
    if (x.size() < 3 || y.size() < 3) return false;
    return x.contains(y) || y.contains(x);
}

QString formatNameProblem(const QString& xinxi1, const QString& ext, bool generated) {
    static const QRegularExpression mimeType(QStringLiteral(
        "\\b(application|audio|chemical|font|image|message|model|multipart|text|video)/[a-z0-9.+-]+"));
    const QStringList formats = namedFormats(xinxi1);
    for (const QString& phrase : formats) {
        if (phrase.startsWith(QStringLiteral("未知")) || phrase == QStringLiteral("未知"))
            return QStringLiteral("\"未知\" is no name");
        if (phrase.endsWith(QStringLiteral("相关文件")))
            return QStringLiteral("\"%1\" names a program, not a format").arg(phrase);
        if (mimeType.match(phrase).hasMatch())
            return QStringLiteral("\"%1\" is a MIME type, not a name").arg(phrase);
        if (onlyExtension(phrase, ext)) return QStringLiteral("\"%1\" names only the extension").arg(phrase);
        // Our own sentences name programs in lower case ("用 gzip 压缩") and
        // more than formats.
        if (!generated) return {};
        // A one-word name in lower case ("zsh 语言源代码文件") is a name.
        static const QRegularExpression oneWordName(QStringLiteral("^([a-z][a-z0-9.+-]+) \\S"));
        const QStringList words = untranslatedWords(phrase, oneWordName.match(phrase).captured(1));
        if (!words.isEmpty())
            return QStringLiteral("English words not in Chinese: %1").arg(words.join(QLatin1Char(' ')));
    }
    for (qsizetype i = 0; i < formats.size(); ++i)
        for (qsizetype j = i + 1; j < formats.size(); ++j)
            if (samePhrasedFormat(formats.at(i), formats.at(j)))
                return QStringLiteral("\"%1\" and \"%2\" name one format").arg(formats.at(i), formats.at(j));
    return {};
}

QStringList checkRecords(const std::vector<ExtensionRecord>& records) {
    static const QString punctuation = QStringLiteral(",;:()?!");
    QStringList problems;
    QHash<QString, QString> seen; // folded key -> key
    for (const ExtensionRecord& r : records) {
        const QString& key = r.kuozhanming;
        if (!validKey(key))
            problems << QStringLiteral(
                            "%1: key is not 1 to %2 characters that a Windows file name allows after "
                            "its last dot")
                            .arg(key)
                            .arg(kMaxKeyLength);
        const QString folded = key.toLower();
        if (seen.contains(folded))
            problems << QStringLiteral("%1: given twice (also as %2)").arg(key, seen.value(folded));
        seen.insert(folded, key);
        if (r.xinxi1.trimmed().isEmpty())
            problems << QStringLiteral("%1: 信息1 is empty").arg(key);
        else if (std::none_of(r.xinxi1.begin(), r.xinxi1.end(), isHan))
            problems << QStringLiteral("%1: 信息1 has no Chinese").arg(key);
        const QString fields[] = {r.xinxi1, r.xinxi2, r.xinxi3, r.xinxi4, r.xinxi5, r.xinxi6, r.mingxie};
        for (int i = 0; i < 7; ++i) {
            const QString& t = fields[i];
            for (qsizetype j = 0; j < t.size(); ++j) {
                if (!punctuation.contains(t.at(j))) continue;
                if ((j > 0 && isHan(t.at(j - 1))) || (j + 1 < t.size() && isHan(t.at(j + 1)))) {
                    problems << QStringLiteral("%1: %2 has ASCII \"%3\" next to Chinese")
                                    .arg(key,
                                         i < 6 ? QStringLiteral("信息%1").arg(i + 1)
                                               : QStringLiteral("特别鸣谢"),
                                         t.at(j));
                    break;
                }
            }
        }
    }
    return problems;
}

QStringList checkGenerated(const std::vector<ExtensionRecord>& records) {
    // The media of an emulated system: its games, cartridges, programs and
    // memory cards. (Its disks and tapes read as those of any machine; the
    // generator gives every medium of an emulator's list the emulator's
    // advice.)
    static const QRegularExpression emulatorMedia(
        QStringLiteral("游戏文件|卡带|快速加载程序|存储卡映像|模拟器"));
    static const QRegularExpression notForEmulatorMedia(QStringLiteral("7-Zip|刻录|UltraISO|虚拟机"));
    QStringList problems;
    for (const ExtensionRecord& r : records) {
        const QString& key = r.kuozhanming;
        const QString name = formatNameProblem(r.xinxi1, key);
        if (!name.isEmpty()) problems << QStringLiteral("%1: 信息1 names no format: %2").arg(key, name);
        const QString& advice = r.xinxi2;
        if (!advice.startsWith(QStringLiteral("打开方式：Windows 上")) ||
            !advice.contains(QStringLiteral("；Linux 上")))
            problems << QStringLiteral("%1: no advice for Windows and for Linux").arg(key);
        // Media of an emulated system open in its emulator, not in an
        // archiver or burning software.
        const QString main = namedFormats(r.xinxi1).first();
        if (emulatorMedia.match(main).hasMatch() && notForEmulatorMedia.match(advice).hasMatch())
            problems << QStringLiteral("%1: emulator media sent to %2")
                            .arg(key, notForEmulatorMedia.match(advice).captured());
        // The link is a program's official page, and the advice names it.
        if (!r.lianjie.isEmpty()) {
            const QString program = programPages().key(r.lianjie);
            if (program.isEmpty())
                problems << QStringLiteral("%1: link %2 is no official page").arg(key, r.lianjie);
            else if (!advice.contains(program))
                problems
                    << QStringLiteral("%1: link to %2, which the advice does not name").arg(key, program);
        }
    }
    return problems;
}

} // namespace tavrel::build
