#include "core/config/schemes.h"

#include <vector>

namespace tavrel {

namespace {
const std::vector<MenuScheme>& presets() {
    static const std::vector<MenuScheme> list{
        {QStringLiteral("淡淡素雅"), {16777215, 12958633, 12615680, 16384, 14142122}},
        {QStringLiteral("绿野仙踪"), {13630901, 4305217, 16777215, 0, 14674139}},
        {QStringLiteral("秋天童话"), {15989240, 7059943, 16777215, 0, 14935011}},
        {QStringLiteral("银色玄影"), {16315889, 14666173, 12226691, 0, 16444646}},
        {QStringLiteral("蓝色魅力"), {16767394, 14254419, 16777215, 16777215, 14654559}},
    };
    return list;
}
} // namespace

QStringList schemeNames() {
    QStringList names{kCustomScheme};
    for (const MenuScheme& s : presets())
        names << s.name;
    return names;
}

std::optional<MenuScheme> presetScheme(const QString& name) {
    for (const MenuScheme& s : presets())
        if (s.name == name) return s;
    return std::nullopt;
}

} // namespace tavrel
