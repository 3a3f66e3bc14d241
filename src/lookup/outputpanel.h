#pragma once

#include <QPlainTextEdit>

namespace tavrel {

// The read-only output panel. Its text is kept exactly as set, CR LF line
// breaks included, while the view shows the lines.
class OutputPanel : public QPlainTextEdit {
    Q_OBJECT
  public:
    OutputPanel(const QString& objectName, QWidget* parent);

    void setText(const QString& text);
    QString text() const { return m_text; }
    // The selected part of the text, with CR LF line breaks.
    QString selectedText() const;
    // Selects the whole text without moving the focus.
    void selectAllText();

  signals:
    void rightButtonPressed(const QPoint& globalPos);
    // The copy key pressed in the panel: copied by the window's Copy, so
    // that the clipboard gets the text with its CR LF line breaks.
    void copyRequested();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QString m_text;
};

} // namespace tavrel
