#pragma once

#include <QLineEdit>
#include <QStringList>

class QMimeData;

namespace tavrel {

// The one-line input box: reports clicks, and takes every drop itself
// (a drop of files, or any other drop, goes to its handler).
class InputBox : public QLineEdit {
    Q_OBJECT
  public:
    InputBox(const QString& objectName, int maxLength, QWidget* parent);

  signals:
    void clicked();
    // `hasFiles` tells whether the drop carried a list of files; `files`
    // are their full paths in the order dropped.
    void dropped(bool hasFiles, const QStringList& files);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// The local files a drop carries, in native form; nothing when the drop
// carries no list of files.
bool droppedFiles(const QMimeData* data, QStringList* files);

} // namespace tavrel
