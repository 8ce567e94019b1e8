// Qt 6.4 workaround: Qt's own line-edit interface loops and trusts offsets.
#include "Qt64LineEditInterface.h"

#include "AccessibleText.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

using namespace AccessibleText;
using namespace Qt::Literals::StringLiterals;

namespace {

// A single-line edit field with Qt's behaviour, whose text queries always
// answer. Qt's own interface for QLineEdit is not public, so it cannot be
// wrapped; this one rests on QLineEdit's public API and the text interface's
// standard boundary rules.
class TLineEditInterface final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit TLineEditInterface(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value && Edit()->echoMode() == QLineEdit::Normal &&
            !Edit()->text().isEmpty()) {
            return Edit()->text();
        }
        return QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString& text) override {
        if (type != QAccessible::Value) {
            QAccessibleWidget::setText(type, text);
            return;
        }
        Replace(TTextRange{0, characterCount()}, text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit()->isReadOnly();
        state.readOnly = Edit()->isReadOnly();
        state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // Text
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = -1;
        if (selectionIndex == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = Edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            Edit()->deselect();
        }
    }
    // A selection made backwards keeps its direction, as in Qt's own interface.
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            const int start = ClampedOffset(startOffset, characterCount());
            Edit()->setSelection(start, ClampedOffset(endOffset, characterCount()) - start);
        }
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override {
        Edit()->setCursorPosition(ClampedOffset(position, characterCount()));
    }
    QString text(int startOffset, int endOffset) const override {
        if (Edit()->echoMode() != QLineEdit::Normal) {
            return {};
        }
        return TextIn(Edit()->text(), startOffset, endOffset);
    }
    int characterCount() const override { return int(Edit()->text().size()); }
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override {
        setCursorPosition(endIndex);
        setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        return NoAttributes(*this, offset, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        if (!Shown(startOffset, endOffset)) {
            return {};
        }
        return BoundaryQuery(*this, TBoundaryQuery::Before, offset, boundary, startOffset,
                             endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        if (!Shown(startOffset, endOffset)) {
            return {};
        }
        return BoundaryQuery(*this, TBoundaryQuery::After, offset, boundary, startOffset,
                             endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        if (!Shown(startOffset, endOffset)) {
            return {};
        }
        return BoundaryQuery(*this, TBoundaryQuery::At, offset, boundary, startOffset, endOffset);
    }

    // Editable text
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString& text) override {
        const int at = ClampedOffset(offset, characterCount());
        Replace(TTextRange{at, at}, text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (const auto range = CheckedRange(startOffset, endOffset, characterCount())) {
            Replace(*range, text);
        }
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

    // A hidden text tells nothing, as in Qt's own interface.
    bool Shown(int* startOffset, int* endOffset) const {
        if (Edit()->echoMode() == QLineEdit::Normal) {
            return true;
        }
        *startOffset = *endOffset = -1;
        return false;
    }

    // Every edit comes here, with a range already checked, and is made as if
    // typed over a selection of that range: only in a field that takes typing,
    // within its maximum length, undoably, and undone at once if the field's
    // validator refuses the result.
    void Replace(TTextRange range, const QString& text) {
        QLineEdit* edit = Edit();
        if (!edit->isEnabled() || edit->isReadOnly()) {
            return;
        }
        edit->setSelection(range.Start, range.End - range.Start);
        edit->insert(text);
    }
};

// Points far off every screen would overflow on their way into the field.
int TLineEditInterface::offsetAtPoint(const QPoint& point) const {
    const auto onScreen = [](int coordinate) {
        return std::clamp(coordinate, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    };
    const QPoint global(onScreen(point.x()), onScreen(point.y()));
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(global));
}

// From where the caret is drawn, less the width of the text before it: the
// field may have scrolled its text sideways.
QRect TLineEditInterface::characterRect(int offset) const {
    const QString shown = Edit()->displayText();
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    const QFontMetrics metrics(Edit()->font());
    const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int textLeft =
        caret.center().x() - metrics.horizontalAdvance(shown.left(cursorPosition()));
    const QRect character(textLeft + metrics.horizontalAdvance(shown.left(offset)), caret.top(),
                          metrics.horizontalAdvance(shown.mid(offset, 1)), caret.height());
    return character.translated(Edit()->mapToGlobal(QPoint(0, 0)));
}

} // namespace

namespace Qt64 {

QAccessibleInterface* LineEditInterface(const QString& className, QObject* object) {
    if (className == "QLineEdit"_L1 && object->objectName() != "qt_spinbox_lineedit"_L1) {
        return new TLineEditInterface(static_cast<QLineEdit*>(object));
    }
    return nullptr;
}

} // namespace Qt64
