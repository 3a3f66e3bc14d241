#include "support/mainwindow.h"

#include "ui/inputbox.h"

#include <QApplication>
#include <QTest>

namespace tavrel::test {

void MainWindowFixture::SetUp() {
    platform.programDir = dir.path();
}

void MainWindowFixture::TearDown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window.get() && w->isVisible()) w->close();
    window.reset();
}

void MainWindowFixture::writeConfig(const SettingsRecord& record) {
    writeFile(dir.file(QStringLiteral("程序配置.kxp")), config::write(record));
}

QByteArray MainWindowFixture::configBytes() const {
    return readFile(dir.file(QStringLiteral("程序配置.kxp")));
}

Zhujiemian& MainWindowFixture::load() {
    window = std::make_unique<Zhujiemian>(platform);
    window->Form_Load();
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return *window;
}

void MainWindowFixture::type(const QString& text) {
    window->shuru->clear();
    QTest::keyClicks(window->shuru, text);
    QTest::keyClick(window->shuru, Qt::Key_Return);
}

} // namespace tavrel::test
