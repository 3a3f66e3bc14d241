#pragma once

#include "ui/chrome.h"

class QLabel;
class QLineEdit;

namespace tavrel {

class InputBox;
class XpButton;

// The rename tool: pick or drop a file, edit its name and extension, and
// rename it in its own folder.
class Bianji : public SecondaryWindow {
    Q_OBJECT
  public:
    Bianji(Platform& platform, QWidget* mainWindow);

    void wenjian_DragDrop(bool hasFiles, const QStringList& files);
    void liulan_Click();
    void genggai_Click();
    // Fills the two boxes and the editor state from a path.
    void Split(const QString& path);

    QString SourceFolder() const { return m_sourceFolder; }
    QString SourceFileName() const { return m_sourceFileName; }

    InputBox* wenjian;
    XpButton* liulan;
    QLineEdit* wenjianming;
    QLineEdit* kuozhanming;
    QLabel* xianshi;
    XpButton* genggai;
    XpButton* fanhui;

    static inline const QString kSuccess = QStringLiteral("恭喜您!文件操作成功!");
    static inline const QString kFailure = QStringLiteral("其它错误");

  private:
    QString m_sourceFolder;
    QString m_sourceFileName;
    QChar m_separator = QLatin1Char('\\');
    QString m_dialogFileName; // what the open dialog holds from its last choice
};

} // namespace tavrel
