#pragma once

#include <QString>

namespace tavrel {

// One row of the table 扩展名; a NULL field reads as an empty text.
struct ExtensionRecord {
    QString kuozhanming; // 扩展名
    QString xinxi1;      // 信息1 .. 信息6
    QString xinxi2;
    QString xinxi3;
    QString xinxi4;
    QString xinxi5;
    QString xinxi6;
    QString mingxie; // 特别鸣谢
    QString lianjie; // 下载链接

    bool operator==(const ExtensionRecord&) const = default;
};

} // namespace tavrel
