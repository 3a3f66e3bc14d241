#include "ui/menuskin.h"

#include "ui/widgets.h"

#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace tavrel {

namespace {

class SkinStyle : public QProxyStyle {
  public:
    SkinStyle(const MenuSkin* skin)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_skin(skin) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if ((element == PE_IndicatorCheckBox || element == PE_IndicatorMenuCheckMark) &&
            qobject_cast<const QMenu*>(widget)) {
            // A checked item shows its mark on a small box of the fixed check
            // colours; an unchecked item shows nothing.
            if (!(option->state & State_On)) return;
            const QRect r = option->rect.adjusted(1, 1, -2, -2);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->fillRect(r, colourFromBgr(MenuSkin::kCheckBack));
            painter->setPen(colourFromBgr(MenuSkin::kCheckBorder));
            painter->drawRect(r);
            QPen tick(QColor(0x10, 0x10, 0x10), 1.6);
            painter->setPen(tick);
            const QPointF a(r.left() + r.width() * 0.22, r.top() + r.height() * 0.52);
            const QPointF b(r.left() + r.width() * 0.42, r.top() + r.height() * 0.74);
            const QPointF c(r.left() + r.width() * 0.80, r.top() + r.height() * 0.28);
            painter->drawPolyline(QVector<QPointF>{a, b, c});
            painter->restore();
            return;
        }
        if (element == PE_PanelMenu || element == PE_FrameMenu) {
            const QRect r = option->rect;
            if (element == PE_PanelMenu) {
                painter->fillRect(r, Qt::white);
                QLinearGradient strip(r.topLeft(), r.bottomLeft());
                strip.setColorAt(0, colourFromBgr(m_skin->colour(MenuSkin::kTitleFrom)));
                strip.setColorAt(1, colourFromBgr(m_skin->colour(MenuSkin::kTitleTo)));
                painter->fillRect(QRect(r.left(), r.top(), MenuSkin::kStripWidth, r.height()), strip);
                painter->setPen(colourFromBgr(MenuSkin::kSideBar));
                painter->drawLine(r.left() + MenuSkin::kStripWidth, r.top(), r.left() + MenuSkin::kStripWidth,
                                  r.bottom());
            }
            painter->setPen(colourFromBgr(m_skin->colour(MenuSkin::kBorder)));
            painter->drawRect(r.adjusted(0, 0, -1, -1));
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuItem) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem copy(*item);
                const bool selected = (item->state & State_Selected) && (item->state & State_Enabled) &&
                                      item->menuItemType != QStyleOptionMenuItem::Separator;
                if (selected) {
                    const QRect r = item->rect.adjusted(1, 0, -2, -1);
                    painter->fillRect(r, colourFromBgr(m_skin->colour(MenuSkin::kSelectBack)));
                    painter->setPen(colourFromBgr(m_skin->colour(MenuSkin::kBorder)));
                    painter->drawRect(r);
                    copy.state &= ~State_Selected;
                    copy.palette.setColor(QPalette::Text,
                                          colourFromBgr(m_skin->colour(MenuSkin::kSelectText)));
                    copy.palette.setColor(QPalette::WindowText,
                                          colourFromBgr(m_skin->colour(MenuSkin::kSelectText)));
                    copy.palette.setColor(QPalette::ButtonText,
                                          colourFromBgr(m_skin->colour(MenuSkin::kSelectText)));
                }
                // The panel already painted the background and the strip.
                copy.palette.setBrush(QPalette::Window, Qt::NoBrush);
                QProxyStyle::drawControl(element, &copy, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_MenuPanelWidth) return 1;
        if (metric == PM_SmallIconSize) return 16;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

  private:
    const MenuSkin* m_skin;
};

} // namespace

MenuSkin::MenuSkin(QObject* parent) : QObject(parent), m_style(new SkinStyle(this)) {
    m_style->setParent(this);
}

MenuSkin::~MenuSkin() = default;

int MenuSkin::indexOf(int property) const {
    for (int i = 0; i < int(kOrder.size()); ++i)
        if (kOrder[size_t(i)] == property) return i;
    return -1;
}

std::int32_t MenuSkin::colour(int property) const {
    const int i = indexOf(property);
    return i < 0 ? 0 : m_colours[size_t(i)];
}

void MenuSkin::setColour(int property, std::int32_t value) {
    const int i = indexOf(property);
    if (i < 0) return;
    m_colours[size_t(i)] = value;
    refresh();
}

void MenuSkin::apply(QMenu* menu) {
    menu->setStyle(m_style);
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    menu->setFont(font);
    m_menus.emplace_back(menu);
}

void MenuSkin::refresh() {
    for (const auto& menu : m_menus)
        if (menu) menu->update();
}

} // namespace tavrel
