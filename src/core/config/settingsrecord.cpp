#include "core/config/settingsrecord.h"

#include "core/files/gbk.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrel {

SettingsRecord SettingsRecord::defaults() {
    SettingsRecord r;
    r.biaoji = QStringLiteral("1");
    r.ziti = QStringLiteral("宋体");
    r.zixing = QStringLiteral("常规");
    r.daxiao = QStringLiteral("09");
    r.kuozhanmingshu = QStringLiteral("0");
    r.tuopanbiaoji = QStringLiteral("1");
    r.shijian = QString();
    r.fangan = QStringLiteral("淡淡素雅");
    r.MenuTitleFromColour = 16777215;
    r.MenuTitleToColour = 12958633;
    r.MenuBorderColour = 12615680;
    r.MenuSelectTextColour = 16384;
    r.MenuSelectBackColour = 14142122;
    return r;
}

namespace config {

namespace {
const QByteArray kLineEnd("\r\n");

std::array<std::int32_t SettingsRecord::*, 5> colourFields() {
    return {&SettingsRecord::MenuTitleFromColour, &SettingsRecord::MenuTitleToColour,
            &SettingsRecord::MenuBorderColour, &SettingsRecord::MenuSelectTextColour,
            &SettingsRecord::MenuSelectBackColour};
}

std::array<QString, 8> fieldNames() {
    return {QStringLiteral("biaoji"),  QStringLiteral("ziti"),           QStringLiteral("zixing"),
            QStringLiteral("daxiao"),  QStringLiteral("kuozhanmingshu"), QStringLiteral("tuopanbiaoji"),
            QStringLiteral("shijian"), QStringLiteral("fangan")};
}

std::array<QString SettingsRecord::*, 8> textFields() {
    return {&SettingsRecord::biaoji,  &SettingsRecord::ziti,           &SettingsRecord::zixing,
            &SettingsRecord::daxiao,  &SettingsRecord::kuozhanmingshu, &SettingsRecord::tuopanbiaoji,
            &SettingsRecord::shijian, &SettingsRecord::fangan};
}
} // namespace

QByteArray formatNumber(std::int32_t value) {
    QByteArray out;
    out += value < 0 ? '-' : ' ';
    const std::int64_t magnitude = value < 0 ? -std::int64_t(value) : std::int64_t(value);
    out += QByteArray::number(magnitude);
    out += ' ';
    return out;
}

QByteArray write(const SettingsRecord& record) {
    QByteArray out;
    for (auto field : textFields())
        out += gbk::encode(record.*field) + kLineEnd;
    for (auto field : colourFields())
        out += formatNumber(record.*field) + kLineEnd;
    return out;
}

std::optional<std::int32_t> parseNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    const qlonglong whole = trimmed.toLongLong(&ok);
    double value = 0;
    if (ok) {
        value = double(whole);
    } else {
        value = trimmed.toDouble(&ok);
        if (!ok || !std::isfinite(value)) return std::nullopt;
        value = std::nearbyint(value); // the default rounding mode rounds half to even
    }
    if (value < double(std::numeric_limits<std::int32_t>::min()) ||
        value > double(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

ReadResult read(const QByteArray& bytes) {
    // Split into lines: CR LF, a lone CR and a lone LF each end a line.
    QList<QByteArray> lines;
    QByteArray current;
    bool pending = false;
    for (qsizetype i = 0; i < bytes.size() && lines.size() < kLineCount; ++i) {
        const char c = bytes.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(current);
            current.clear();
            pending = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') ++i;
        } else {
            current.append(c);
            pending = true;
        }
    }
    if (pending && lines.size() < kLineCount) lines.append(current);

    ReadResult result;
    result.record = SettingsRecord::defaults();
    const auto texts = textFields();
    for (int i = 0; i < int(texts.size()); ++i) {
        if (i < lines.size()) {
            result.record.*texts[i] = gbk::decode(lines.at(i));
        } else {
            result.problems << QStringLiteral("第%1行缺失").arg(i + 1);
            result.badLines << i + 1;
        }
    }
    const auto colours = colourFields();
    for (int i = 0; i < int(colours.size()); ++i) {
        const int line = int(texts.size()) + i;
        if (line >= lines.size()) {
            result.problems << QStringLiteral("第%1行缺失").arg(line + 1);
            result.badLines << line + 1;
            continue;
        }
        const auto value = parseNumber(gbk::decode(lines.at(line)));
        if (value) {
            result.record.*colours[i] = *value;
        } else {
            result.problems << QStringLiteral("第%1行不是颜色值").arg(line + 1);
            result.badLines << line + 1;
        }
    }
    return result;
}

std::optional<double> readNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<QDate> parseDate(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{4})\\s*[-/.年]\\s*(\\d{1,2})\\s*[-/.月]\\s*(\\d{1,2})\\s*日?(\\s+.*)?$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

QStringList sanitise(SettingsRecord* r) {
    const SettingsRecord defaults = SettingsRecord::defaults();
    QStringList replaced;
    if (!readNumber(r->biaoji)) {
        r->biaoji = defaults.biaoji;
        replaced << QStringLiteral("biaoji");
    }
    // Only sizes the settings dialog offers can be shown whole in the
    // panel; a size of 1000 would leave it blank.
    const auto size = readNumber(r->daxiao);
    if (!size || *size < kSmallestSize || *size > kLargestSize) {
        r->daxiao = defaults.daxiao;
        replaced << QStringLiteral("daxiao");
    }
    bool isCount = false;
    r->kuozhanmingshu.trimmed().toUInt(&isCount);
    if (!isCount) {
        r->kuozhanmingshu = defaults.kuozhanmingshu;
        replaced << QStringLiteral("kuozhanmingshu");
    }
    if (!readNumber(r->tuopanbiaoji)) {
        r->tuopanbiaoji = defaults.tuopanbiaoji;
        replaced << QStringLiteral("tuopanbiaoji");
    }
    return replaced;
}

QString fieldLabel(int line) {
    static const char* const labels[] = {"窗口位置", "字体",     "字形",     "字体大小", "扩展名数目",
                                         "托盘图标", "升级日期", "配色方案", "菜单颜色"};
    if (line < 1 || line > kLineCount) return {};
    return QString::fromUtf8(labels[std::min(line, 9) - 1]);
}

QString fieldLabel(const QString& field) {
    const auto texts = textFields();
    for (int i = 0; i < int(texts.size()); ++i)
        if (fieldNames()[size_t(i)] == field) return fieldLabel(i + 1);
    return fieldLabel(kLineCount);
}

} // namespace config
} // namespace tavrel
