#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>
#include <vector>

class QMenu;
class QStyle;

namespace tavrel {

// Draws the program's pop-up menus in five colours: a title strip down the
// left side in a gradient from one colour to another, a border colour, and
// the text and background colours of the selected item. The colours are
// properties addressed by number, in the order the configuration file keeps
// them.
class MenuSkin : public QObject {
    Q_OBJECT
  public:
    static constexpr int kTitleFrom = 0x6803000D;
    static constexpr int kTitleTo = 0x6803000C;
    static constexpr int kBorder = 0x68030008;
    static constexpr int kSelectText = 0x6803000A;
    static constexpr int kSelectBack = 0x68030009;
    // The properties in configuration-file order (lines 9 to 13).
    static constexpr std::array<int, 5> kOrder{kTitleFrom, kTitleTo, kBorder, kSelectText, kSelectBack};

    explicit MenuSkin(QObject* parent = nullptr);
    ~MenuSkin() override;

    std::int32_t colour(int property) const;
    void setColour(int property, std::int32_t value);

    // Draws `menu` (and its submenus added later) with this skin.
    void apply(QMenu* menu);

    // Fixed colours of the skin (0x00BBGGRR): the check mark's box and the
    // line that closes the title strip.
    static constexpr std::int32_t kCheckBack = 8108783;
    static constexpr std::int32_t kCheckBorder = 16711680;
    static constexpr std::int32_t kSideBar = 16711680;

    // Width of the title strip in pixels.
    static constexpr int kStripWidth = 24;

  private:
    void refresh();
    int indexOf(int property) const;

    std::array<std::int32_t, 5> m_colours{};
    QStyle* m_style = nullptr;
    std::vector<QPointer<QMenu>> m_menus;
};

} // namespace tavrel
