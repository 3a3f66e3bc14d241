#include "platform/linux/gioprograms.h"

#include "support/fixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tavrel {

void PrintTo(const OpenWithProgram& p, std::ostream* os) {
    *os << p.name.toStdString() << (p.isDefault ? " (default)" : "");
}

namespace {

// A desktop of our own: GLib reads the XDG folders once per process, so
// main() sets them before any test runs.
QTemporaryDir* desktop = nullptr;

void writeDesktop() {
    const QString apps = desktop->filePath(QStringLiteral("data/applications"));
    test::writeFile(apps + QStringLiteral("/tavrel-viewer.desktop"),
                    "[Desktop Entry]\nType=Application\nName=Picture Viewer\nName[zh_CN]=看图工具\n"
                    "Exec=true %f\nMimeType=image/png;image/jpeg;\n");
    test::writeFile(apps + QStringLiteral("/tavrel-editor.desktop"),
                    "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=true %f\n"
                    "MimeType=text/plain;image/png;\n");
    test::writeFile(apps + QStringLiteral("/tavrel-hidden.desktop"),
                    "[Desktop Entry]\nType=Application\nName=Hidden\nNoDisplay=true\nExec=true %f\n"
                    "MimeType=image/png;\n");
    // What update-desktop-database makes of the MimeType lines: GIO finds
    // applications by type through it.
    test::writeFile(
        apps + QStringLiteral("/mimeinfo.cache"),
        "[MIME Cache]\nimage/png=tavrel-viewer.desktop;tavrel-editor.desktop;tavrel-hidden.desktop;\n"
        "image/jpeg=tavrel-viewer.desktop;\ntext/plain=tavrel-editor.desktop;\n");
    test::writeFile(desktop->filePath(QStringLiteral("config/mimeapps.list")),
                    "[Default Applications]\nimage/png=tavrel-editor.desktop\n");
}

TEST(GioPrograms, DefaultFirstChineseNamesHiddenLeftOut) {
    const std::vector<OpenWithProgram> expected{{QStringLiteral("Text Editor"), true},
                                                {QStringLiteral("看图工具"), false}};
    EXPECT_EQ(gioProgramsFor(QStringLiteral("image/png")), expected);
}

TEST(GioPrograms, WithoutDefaultTheFirstIsTaken) {
    // GIO takes the first registered program as the default.
    const std::vector<OpenWithProgram> jpeg{{QStringLiteral("看图工具"), true}};
    EXPECT_EQ(gioProgramsFor(QStringLiteral("image/jpeg")), jpeg);
    EXPECT_TRUE(gioProgramsFor(QStringLiteral("application/x-tavrel-nothing")).empty());
    EXPECT_TRUE(gioProgramsFor(QString()).empty());
}

} // namespace
} // namespace tavrel

int main(int argc, char** argv) {
    QTemporaryDir dir;
    tavrel::desktop = &dir;
    tavrel::writeDesktop();
    const QByteArray data = dir.filePath(QStringLiteral("data")).toUtf8();
    const QByteArray config = dir.filePath(QStringLiteral("config")).toUtf8();
    setenv("XDG_DATA_HOME", data.constData(), 1);
    setenv("XDG_DATA_DIRS", data.constData(), 1);
    setenv("XDG_CONFIG_HOME", config.constData(), 1);
    setenv("XDG_CONFIG_DIRS", config.constData(), 1);
    setenv("XDG_CURRENT_DESKTOP", "", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
