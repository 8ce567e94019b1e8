#include "OutputEdit.h"

#include "Platform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

TOutputEdit::TOutputEdit(QWidget* parent) : QLineEdit(parent) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        connect(clipboard, &QClipboard::selectionChanged, this, &TOutputEdit::MarkOwnSelection);
    }
}

QMimeData* TOutputEdit::MarkedSelectedText() const {
    auto* data = new QMimeData;
    data->setText(selectedText());
    Platform::MarkAsSecret(*data);
    return data;
}

void TOutputEdit::copy() const {
    if (hasSelectedText() && echoMode() == QLineEdit::Normal) {
        QGuiApplication::clipboard()->setMimeData(MarkedSelectedText(), QClipboard::Clipboard);
    }
}

void TOutputEdit::cut() {
    if (hasSelectedText() && echoMode() == QLineEdit::Normal && !isReadOnly()) {
        copy();
        del();
    }
}

void TOutputEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
        event->accept();
    } else {
        QLineEdit::keyPressEvent(event);
    }
}

// The line edit itself offers every selection made in it as the X11 primary
// selection, as plain text. The selection's data is handed out only from this
// thread's event loop, so marking it here, before that loop runs again, means
// no other program ever reads it unmarked.
void TOutputEdit::MarkOwnSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (MarkingSelection || !clipboard->ownsSelection() || !hasFocus() || !hasSelectedText()) {
        return;
    }
    const QMimeData* current = clipboard->mimeData(QClipboard::Selection);
    if (current == nullptr || current->text() != selectedText()) {
        return;
    }
    MarkingSelection = true;
    clipboard->setMimeData(MarkedSelectedText(), QClipboard::Selection);
    MarkingSelection = false;
}
