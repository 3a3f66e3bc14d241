#pragma once

#include "core/config/extrasettings.h"

#include <QString>

namespace tavrel {

class MenuSkin;
struct SettingsRecord;

// What the settings dialog asks of the window that owns the settings: the
// record and the menu skin it edits, and the few commands whose effect the
// owner shows (the output font and the check marks of its menus).
class SettingsHost {
  public:
    virtual ~SettingsHost() = default;

    virtual SettingsRecord& settingsRecord() = 0;
    virtual MenuSkin& menuSkin() = 0;
    // The settings kept beside the thirteen lines (附加设置.kxp).
    virtual ExtraSettings& extraSettings() = 0;
    // Sets the output font through the same commands as the font menu items:
    // the panel, the record and each group's check mark.
    virtual void applyOutputFont(const QString& name, const QString& size, const QString& style) = 0;
    // Moves the tray items' check mark; the tray itself changes at the next start.
    virtual void markTray(bool shown) = 0;
    // Moves the layer items' check mark (正常, 置前, 置后).
    virtual void markLayer(bool normal, bool topmost, bool bottom) = 0;
};

} // namespace tavrel
