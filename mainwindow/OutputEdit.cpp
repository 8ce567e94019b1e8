#include "OutputEdit.h"

#include "Platform.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>
#include <utility>

namespace {

QMimeData* MarkedText(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    Platform::MarkAsSecret(*data);
    return data;
}

bool IsMarked(const QMimeData& data) {
    QMimeData marks;
    Platform::MarkAsSecret(marks);
    const QStringList formats = marks.formats();
    return std::all_of(formats.begin(), formats.end(), [&](const QString& format) {
        return data.hasFormat(format) && data.data(format) == marks.data(format);
    });
}

bool Owns(const QClipboard& clipboard, QClipboard::Mode mode) {
    switch (mode) {
    case QClipboard::Clipboard:
        return clipboard.ownsClipboard();
    case QClipboard::Selection:
        return clipboard.ownsSelection();
    default:
        return false;
    }
}

} // namespace

TOutputEdit::TOutputEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { TextBeforeChange = std::exchange(ShownText, text); });
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &TOutputEdit::MarkCopiedText);
}

void TOutputEdit::copy() const {
    if (hasSelectedText() && echoMode() == QLineEdit::Normal) {
        QGuiApplication::clipboard()->setMimeData(MarkedText(selectedText()),
                                                  QClipboard::Clipboard);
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

// Not every copy comes through copy(): the line edit offers each selection
// made in it as the X11 primary selection by itself, and the accessibility
// bridge copies and cuts straight to the clipboard. Whatever of this field's
// text the program then owns unmarked is marked at once. The data is handed
// out only from this thread's event loop, so marking it here, before that
// loop runs again, means no other program ever reads it unmarked.
void TOutputEdit::MarkCopiedText(QClipboard::Mode mode) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!Owns(*clipboard, mode)) {
        return;
    }
    const QMimeData* current = clipboard->mimeData(mode);
    if (current == nullptr || IsMarked(*current) || !IsPartOfText(current->text())) {
        return;
    }
    clipboard->setMimeData(MarkedText(current->text()), mode);
}

bool TOutputEdit::IsPartOfText(const QString& copied) const {
    return !copied.isEmpty() && (text().contains(copied) || TextBeforeChange.contains(copied));
}
