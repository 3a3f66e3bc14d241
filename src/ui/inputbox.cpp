#include "ui/inputbox.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace tavrel {

InputBox::InputBox(const QString& objectName, int maxLength, QWidget* parent) : QLineEdit(parent) {
    setObjectName(objectName);
    setMaxLength(maxLength);
    setAcceptDrops(true);
    setDragEnabled(true);
}

void InputBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit clicked();
}

void InputBox::dragEnterEvent(QDragEnterEvent* event) {
    event->acceptProposedAction();
}

void InputBox::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
}

void InputBox::dropEvent(QDropEvent* event) {
    QStringList files;
    const bool hasFiles = droppedFiles(event->mimeData(), &files);
    event->acceptProposedAction();
    emit dropped(hasFiles, files);
}

bool droppedFiles(const QMimeData* data, QStringList* files) {
    if (!data || !data->hasUrls()) return false;
    QStringList paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths << QDir::toNativeSeparators(url.toLocalFile());
    if (paths.isEmpty()) return false;
    if (files) *files = paths;
    return true;
}

} // namespace tavrel
