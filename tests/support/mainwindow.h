#pragma once

#include "app/zhujiemian.h"
#include "core/config/settingsrecord.h"
#include "platform/fake/fakeplatform.h"
#include "support/fixtures.h"

#include <QAction>
#include <QStringList>

#include <array>
#include <memory>

#include <gtest/gtest.h>

namespace tavrel::test {

// The main window on the recording platform, in a program directory of its
// own. Every window test starts from here and cleans up the same way: each
// other top-level window (menus, secondary windows) is closed afterwards.
class MainWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the configuration file the next load reads.
    void writeConfig(const SettingsRecord& record);
    QByteArray configBytes() const;
    // Creates the main window and runs its load sequence, then shows it and
    // waits until it is active.
    Zhujiemian& load();
    // Types text into the input box and presses Enter.
    void type(const QString& text);

    // The captions of the checked items of a menu group.
    template <size_t N> static QStringList checked(const std::array<QAction*, N>& group) {
        QStringList out;
        for (QAction* a : group)
            if (a->isChecked()) out << a->text();
        return out;
    }

    ProgramDir dir;
    FakePlatform platform;
    std::unique_ptr<Zhujiemian> window;
};

} // namespace tavrel::test
