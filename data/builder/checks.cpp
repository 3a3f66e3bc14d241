// The rules every shipped row keeps.
#include "checks.h"
#include "generator.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace tavrel::build {

bool validKey(const QString& key) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_~$+-]+$"));
    return key.size() <= kMaxKeyLength && pattern.match(key).hasMatch();
}

QStringList checkRecords(const std::vector<ExtensionRecord>& records) {
    static const QString punctuation = QStringLiteral(",;:()?!");
    QStringList problems;
    QHash<QString, QString> seen; // folded key -> key
    for (const ExtensionRecord& r : records) {
        const QString& key = r.kuozhanming;
        if (!validKey(key))
            problems << QStringLiteral("%1: key is not 1 to %2 of A-Z a-z 0-9 _ ~ $ + -")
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

} // namespace tavrel::build
