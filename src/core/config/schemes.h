#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace tavrel {

// The menu colour schemes: "自定义" (custom) and five presets, each with
// the five colours in configuration-file order (从, 到, border, selected
// text, selected background) as 0x00BBGGRR values.
struct MenuScheme {
    QString name;
    std::array<std::int32_t, 5> colours;
};

inline const QString kCustomScheme = QStringLiteral("自定义");

// The six entries of the scheme list, custom first.
QStringList schemeNames();
// The preset of that name; nothing for "自定义" or an unknown name.
std::optional<MenuScheme> presetScheme(const QString& name);

} // namespace tavrel
