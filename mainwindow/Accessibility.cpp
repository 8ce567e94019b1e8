#include "Accessibility.h"

#include "LinkStatusBar.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The first child of the given kind.
template <typename T> T* ChildOf(const QObject* object) {
    for (QObject* child : object ? object->children() : QObjectList()) {
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
    }
    return nullptr;
}

// Special offsets of the text queries: the caret, and the end of the text.
constexpr int CaretOffset = -2;
constexpr int EndOffset = -1;

// Offsets come from other programs, over the accessibility bus, and are
// checked here before any of them reaches a text: Qt's string functions
// trust them, and a reversed range once copied memory from before the text
// into the field.

// From `start` up to, not including, `end`; 0 <= Start <= End.
struct TTextRange {
    int Start;
    int End;
};

// An offset within a text of `count` characters: the end offset stands for
// the end, any other is clamped into the text.
int ClampedOffset(int offset, int count) {
    return offset == EndOffset ? count : std::clamp(offset, 0, count);
}

// A range to read or edit: both ends clamped into the text. A reversed range
// names no text at all, so there is none to read or change.
std::optional<TTextRange> CheckedRange(int start, int end, int count) {
    start = ClampedOffset(start, count);
    end = ClampedOffset(end, count);
    if (end < start) {
        return std::nullopt;
    }
    return TTextRange{start, end};
}

QString TextIn(const QString& text, int start, int end) {
    const std::optional<TTextRange> range = CheckedRange(start, end, int(text.size()));
    return range ? text.sliced(range->Start, range->End - range->Start) : QString();
}

// Qt 6.4's QAccessibleTextInterface::textAtOffset, on which Qt's own QLineEdit
// interface rests, never returns for a word or a sentence asked for at the
// very end of a text when that end closes a word or a sentence (for a
// sentence it always does): its search back stops at once, on the end, and
// its search forward, while (finder.toNextBoundary() < length), takes the -1
// that QTextBoundaryFinder returns when no boundary follows for one more step,
// finds no reason to stop there, and asks again, for ever.
bool TextAtOffsetLoops(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    if (text.isEmpty() || offset != text.size()) {
        return false;
    }
    QTextBoundaryFinder::BoundaryType type;
    switch (boundary) {
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    default:
        return false;
    }
    QTextBoundaryFinder finder(type, text);
    finder.toEnd();
    return finder.boundaryReasons() &
           (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
}

enum class TBoundaryQuery { Before, At, After };

bool IsKnownBoundary(QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
    case QAccessible::CharBoundary:
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
    case QAccessible::NoBoundary:
        return true;
    }
    return false;
}

// Qt's own text queries, asked only what they can answer: the caret and end
// offsets resolved, a boundary Qt knows (Qt's switch over it has no default),
// and at the end of a text where textAtOffset would loop the answer Qt means
// to give there: an empty item that starts and ends at the end. Offsets
// outside the text get Qt's answer for them: no item, at -1.
QString BoundaryQuery(const QAccessibleTextInterface& text, TBoundaryQuery query, int offset,
                      QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) {
    *startOffset = *endOffset = -1;
    if (!IsKnownBoundary(boundary)) {
        return {};
    }
    if (offset == CaretOffset) {
        offset = text.cursorPosition();
    } else if (offset == EndOffset) {
        offset = text.characterCount();
    }
    switch (query) {
    case TBoundaryQuery::Before:
        return text.QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset,
                                                               endOffset);
    case TBoundaryQuery::After:
        return text.QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset,
                                                              endOffset);
    case TBoundaryQuery::At:
        break;
    }
    if (TextAtOffsetLoops(text.text(0, text.characterCount()), offset, boundary)) {
        *startOffset = *endOffset = offset;
        return {};
    }
    return text.QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
}

// Plain text: one run without attributes over the whole text. (Qt's empty
// runs make Orca drop the last character when it reads the line.)
QString NoAttributes(const QAccessibleTextInterface& text, int offset, int* startOffset,
                     int* endOffset) {
    const int count = text.characterCount();
    const bool inside = offset >= 0 && offset <= count;
    *startOffset = inside ? 0 : -1;
    *endOffset = inside ? count : -1;
    return {};
}

// A read-only text interface over one string, shown as selected: the chosen
// entry of a list, the latest result of a button. Qt 6.4's AT-SPI bridge
// sends name and description changes without the new text, so a change is
// told as the new text inserted, which a screen reader speaks when the text
// is selected and its control has the focus; the old text is removed after.
// The boundary queries are Qt's, checked.
class TReadOnlyText : public QAccessibleTextInterface {
public:
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = -1;
        if (selectionIndex == 0 && selectionCount() == 1) {
            *startOffset = 0;
            *endOffset = characterCount();
        }
    }
    int selectionCount() const override { return Shown().isEmpty() ? 0 : 1; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return TextIn(Shown(), startOffset, endOffset);
    }
    int characterCount() const override { return int(Shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        return NoAttributes(*this, offset, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return BoundaryQuery(*this, TBoundaryQuery::Before, offset, boundary, startOffset,
                             endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return BoundaryQuery(*this, TBoundaryQuery::After, offset, boundary, startOffset,
                             endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return BoundaryQuery(*this, TBoundaryQuery::At, offset, boundary, startOffset, endOffset);
    }

protected:
    virtual QString Shown() const = 0;
};

void TellTextChanged(QObject* object, const QString& before, const QString& after) {
    QAccessibleTextInsertEvent inserted(object, 0, after);
    QAccessible::updateAccessibility(&inserted);
    if (!before.isEmpty()) {
        QAccessibleTextRemoveEvent removed(object, int(after.size()), before);
        QAccessible::updateAccessibility(&removed);
    }
}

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

// The length list: named by its caption (Qt 6.4 names a drop-down list by its
// entry on Linux), its entry as its text, where screen readers look for the
// value of a combo box; Qt 6.4 has no selection interface to tell of a new
// entry.
class TDropDownListInterface final : public QAccessibleWidget, public TReadOnlyText {
public:
    explicit TDropDownListInterface(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Value ? Shown() : QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = List()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    // The pop-up list of entries, as in Qt's own interface.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == List()->view() ? 0 : -1;
    }

    QStringList actionNames() const override {
        return QStringList{QAccessibleActionInterface::showMenuAction()} +
               QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        if (actionName == QAccessibleActionInterface::showMenuAction()) {
            List()->showPopup();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

protected:
    QString Shown() const override { return List()->currentText(); }

private:
    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
};

// The status bar, and its one panel, which shows the address: when the bar
// is a link, pressing either clicks it, as the mouse does, and the panel
// tells that it is a link. Neither takes the keyboard focus.
class TStatusBarInterface final : public QAccessibleWidget {
public:
    TStatusBarInterface(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    QAccessible::Role role() const override {
        return IsPanel() && LinkBar() ? QAccessible::Link : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name && IsPanel() && widget()->accessibleName().isEmpty()) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = role() == QAccessible::Link;
        return state;
    }

    QStringList actionNames() const override {
        return LinkBar() ? QStringList{QAccessibleActionInterface::pressAction()}
                         : QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        TLinkStatusBar* bar = LinkBar();
        if (bar && actionName == QAccessibleActionInterface::pressAction()) {
            bar->click();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

private:
    bool IsPanel() const { return qobject_cast<const QLabel*>(widget()) != nullptr; }
    TLinkStatusBar* LinkBar() const {
        return qobject_cast<TLinkStatusBar*>(IsPanel() ? widget()->parent() : widget());
    }
};

// The latest result a button made; a child of the button.
class TPresentedResult final : public QObject {
public:
    explicit TPresentedResult(QPushButton* button) : QObject(button) {}
    QString Text;
};

// A push button as Qt presents it; once it has made a result, that result
// is its text.
class TPushButtonInterface final : public QAccessibleWidget, public TReadOnlyText {
public:
    explicit TPushButtonInterface(QPushButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text type) const override {
        QString text = QAccessibleWidget::text(type);
        if (type == QAccessible::Name && text.isEmpty()) {
            text = Button()->text().remove(u'&');
        }
        return text;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = Button()->isDown();
        state.defaultButton = Button()->isDefault();
        state.checkable = Button()->isCheckable();
        state.checked = Button()->isChecked();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Button()->isEnabled()) {
            names.prepend(QAccessibleActionInterface::pressAction());
        }
        return names;
    }
    void doAction(const QString& actionName) override {
        if (actionName == QAccessibleActionInterface::pressAction()) {
            if (Button()->isEnabled()) {
                Button()->animateClick();
            }
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && ChildOf<TPresentedResult>(Button())) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

protected:
    QString Shown() const override {
        const auto* result = ChildOf<TPresentedResult>(Button());
        return result ? result->Text : QString();
    }

private:
    QPushButton* Button() const { return static_cast<QPushButton*>(widget()); }
};

QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (className == "QLineEdit"_L1 && object->objectName() != "qt_spinbox_lineedit"_L1) {
        return new TLineEditInterface(static_cast<QLineEdit*>(object));
    }
    if (className == "QComboBox"_L1 && !static_cast<QComboBox*>(object)->isEditable()) {
        return new TDropDownListInterface(static_cast<QComboBox*>(object));
    }
    if (className == "QPushButton"_L1 && !static_cast<QPushButton*>(object)->menu()) {
        return new TPushButtonInterface(static_cast<QPushButton*>(object));
    }
    if (className == "QStatusBar"_L1) {
        return new TStatusBarInterface(static_cast<QWidget*>(object), QAccessible::StatusBar);
    }
    if (className == "QLabel"_L1 && qobject_cast<QStatusBar*>(object->parent())) {
        return new TStatusBarInterface(static_cast<QWidget*>(object), QAccessible::StaticText);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    // Once; the latest factory is asked first, before Qt's own.
    static const bool installed = [] {
        QAccessible::installFactory(CreateInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void SetUpAccessibility(const TAccessibleControls& controls) {
    // The caption labels the list: a labelled-by relation for screen readers.
    controls.LengthCaption->setBuddy(controls.LengthList);
    QComboBox* list = controls.LengthList;
    QObject::connect(list, &QComboBox::currentTextChanged, list,
                     [list, before = list->currentText()](const QString& after) mutable {
                         TellTextChanged(list, before, after);
                         before = after;
                     });
}

void PresentResult(QPushButton& button, const QLineEdit& output) {
    auto* result = ChildOf<TPresentedResult>(&button);
    if (!result) {
        result = new TPresentedResult(&button);
    }
    const QString before = result->Text;
    // Named after the field it went to; the same string again is still told.
    result->Text = output.accessibleName() + u' ' + output.text();
    TellTextChanged(&button, before, result->Text);
}
