#include "lookup/outputpanel.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>

namespace tavrel {

namespace {
// The view splits paragraphs at LF; a CR of a CR LF pair is not shown.
QString forView(const QString& text) {
    QString view = text;
    view.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    view.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return view;
}
} // namespace

OutputPanel::OutputPanel(const QString& objectName, QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(objectName);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void OutputPanel::setText(const QString& text) {
    m_text = text;
    setPlainText(forView(text));
}

QString OutputPanel::selectedText() const {
    QString selected = textCursor().selectedText();
    // The view separates paragraphs; the text was built with CR LF.
    selected.replace(QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
    return selected;
}

void OutputPanel::selectAllText() {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void OutputPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        emit rightButtonPressed(event->globalPosition().toPoint());
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

void OutputPanel::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

void OutputPanel::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAllText();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace tavrel
