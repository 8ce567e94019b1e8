/*
 * Holds a line edit to Latin typing by turning its input-method attribute off and answering
 * queries to match. The constructor sets this state and each key press sets it again before the
 * key is handled.
 */
#include "OwnCharactersEdit.h"

#include "PrintableAsciiValidator.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>

TOwnCharactersEdit::TOwnCharactersEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new TPrintableAsciiValidator(this));
    setInputMethodHints(Qt::ImhNoPredictiveText);
    KeepLatin();
}

QVariant TOwnCharactersEdit::inputMethodQuery(Qt::InputMethodQuery property) const {
    // Forwards with an empty argument so that both overloads give the same answer.
    return inputMethodQuery(property, QVariant());
}

QVariant TOwnCharactersEdit::inputMethodQuery(Qt::InputMethodQuery property,
                                              QVariant argument) const {
    if (property == Qt::ImEnabled) {
        return testAttribute(Qt::WA_InputMethodEnabled);
    }
    return QLineEdit::inputMethodQuery(property, std::move(argument));
}

// Every key, Tab included, which QWidget takes before keyPressEvent.
bool TOwnCharactersEdit::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Reasserted on every key, in case anything turned input methods back on.
        KeepLatin();
        emit keyDown();
    }
    return QLineEdit::event(event);
}

void TOwnCharactersEdit::KeepLatin() {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Added to the existing hints, so the constructor's ImhNoPredictiveText survives.
    setInputMethodHints(inputMethodHints() | Qt::ImhLatinOnly);
    // The input method queries the focus object, so only a focused field has a change to tell.
    if (hasFocus()) {
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
    }
}
