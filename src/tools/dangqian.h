#pragma once

#include "ui/chrome.h"

#include <cstdint>

class QLabel;
class QListWidget;

namespace tavrel {

class XpButton;

// The running-programs viewer: window titles, processes or modules.
class Dangqian : public SecondaryWindow {
    Q_OBJECT
  public:
    Dangqian(Platform& platform, QWidget* mainWindow);

    void chakan_Click();
    void chengxu_Click();
    void mokuai_Click();

    std::int32_t count() const { return m_count; }

    QLabel* Label1;
    QLabel* Label2;
    XpButton* chakan;
    XpButton* chengxu;
    XpButton* mokuai;
    QListWidget* List1;
    QLabel* yunxingshu;
    XpButton* tuichu;

  private:
    std::int32_t m_count = 0;
};

} // namespace tavrel
