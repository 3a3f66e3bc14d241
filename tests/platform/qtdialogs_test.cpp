// The Qt dialogs that both backends use, driven offscreen as a user would
// meet them: in Chinese, starting in a folder that exists, showing every
// file for "所有文件", and the colour dialog opening small.
#include "platform/qtdialogs.h"
#include "ui/guiinit.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// Runs `check` on the modal dialog of type T once it is up, then closes it
// with `finish` (reject when none is given).
template <typename T> void whenShown(std::function<void(T*)> check, std::function<void(T*)> finish = {}) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, check, finish] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        check(dialog);
        if (finish)
            finish(dialog);
        else
            dialog->reject();
    });
    timer->start(20);
}

bool hasChinese(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
    return false;
}

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(QtDialogs, QtsOwnTextsAreChinese) {
    // Whatever the system's locale, the program loaded Qt's Chinese texts.
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_TRUE(hasChinese(menu->actions().first()->text())) << menu->actions().first()->text().toStdString();

    whenShown<QFileDialog>([](QFileDialog* d) {
        auto* label = d->findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(hasChinese(label->text())) << label->text().toStdString();
    });
    qtdialogs::openFile(nullptr, {QString(), QStringLiteral("所有文件|*.*"), QDir::tempPath(), QString()});
}

// The dialog starts in the folder asked for where it exists, else in the
// home folder ("c:\\" on Linux), and "所有文件|*.*" shows a file without an
// extension too.
TEST(QtDialogs, FileDialogsStartInAFolderThatExistsAndShowEveryFile) {
    QTemporaryDir home;
    QTemporaryDir folder;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    for (const QString& dir : {home.path(), folder.path()}) {
        touch(QDir(dir).filePath(QStringLiteral("README")));
        touch(QDir(dir).filePath(QStringLiteral("a.txt")));
    }
    const struct {
        QString requested;
        QString expected;
        bool save;
    } cases[] = {
        {QStringLiteral("c:\\"), home.path(), false},
        {QString(), home.path(), false},
        {folder.path(), folder.path(), false},
        {QStringLiteral("c:\\"), home.path(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested.toStdString());
        QStringList shown;
        QString started;
        whenShown<QFileDialog>([&](QFileDialog* d) {
            started = d->directory().absolutePath();
            auto* view = d->findChild<QListView*>(QStringLiteral("listView"));
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 2; }, 3000));
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                shown << view->model()->index(row, 0, view->rootIndex()).data().toString();
        });
        const FileDialogRequest request{QString(), QStringLiteral("所有文件|*.*"), c.requested, QString()};
        if (c.save)
            qtdialogs::saveFile(nullptr, request);
        else
            qtdialogs::openFile(nullptr, request);
        EXPECT_EQ(started, QDir(c.expected).absolutePath());
        shown.sort();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("README"), QStringLiteral("a.txt")}));
    }
    qputenv("HOME", oldHome);
}

// The colour dialog opens with the basic and custom colours only; its
// button spreads out the panel that makes a colour of one's own.
TEST(QtDialogs, TheColourDialogOpensWithoutTheCustomColourPanel) {
    const auto panelShown = [](QColorDialog* d) {
        int shown = 0, all = 0;
        for (QWidget* w : d->findChildren<QWidget*>()) {
            if (!QByteArray(w->metaObject()->className()).endsWith("QColorPicker")) continue;
            ++all;
            shown += w->isVisible();
        }
        EXPECT_EQ(all, 1);
        return shown == all && all > 0;
    };
    whenShown<QColorDialog>(
        [&](QColorDialog* d) {
            EXPECT_TRUE(hasChinese(d->windowTitle())) << d->windowTitle().toStdString();
            EXPECT_FALSE(panelShown(d));
            auto* more = d->findChild<QPushButton*>(QStringLiteral("defineCustomColours"));
            ASSERT_NE(more, nullptr);
            EXPECT_TRUE(more->isVisible());
            QTest::mouseClick(more, Qt::LeftButton);
            EXPECT_TRUE(panelShown(d));
            EXPECT_FALSE(more->isEnabled());
            d->setCurrentColor(QColor(0x11, 0x22, 0x33));
        },
        [](QColorDialog* d) { d->accept(); });
    EXPECT_EQ(qtdialogs::colour(nullptr), std::optional<std::int32_t>(0x332211));

    whenShown<QColorDialog>([](QColorDialog*) {});
    EXPECT_EQ(qtdialogs::colour(nullptr), std::nullopt);
}

} // namespace
} // namespace tavrel
