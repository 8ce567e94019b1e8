#pragma once

#include <QAccessible>
#include <QString>
#include <optional>

// Text that other programs read, and edit, over the accessibility bus. Their
// offsets are checked here, in one place, before any of them reaches a text:
// Qt's string functions trust them, and a reversed range once copied memory
// from before the text into the output field.
namespace AccessibleText {

// Special offsets of the text queries: the caret, and the end of the text.
constexpr int CaretOffset = -2;
constexpr int EndOffset = -1;

// From `Start` up to, not including, `End`; 0 <= Start <= End.
struct TTextRange {
    int Start;
    int End;
};

// An offset within a text of `count` characters: the end offset stands for
// the end, any other is clamped into the text.
int ClampedOffset(int offset, int count);

// A range to read or edit: both ends clamped into the text. A reversed range
// names no text at all, so there is none to read or change.
std::optional<TTextRange> CheckedRange(int start, int end, int count);

// The part of `text` in a range from outside; empty for a reversed one.
QString TextIn(const QString& text, int start, int end);

enum class TBoundaryQuery { Before, At, After };

// Qt's own boundary query of `text`, asked only what it can answer: the caret
// and end offsets resolved, and a boundary Qt knows (its switch over them has
// no default). Offsets outside the text get Qt's answer for them: no item,
// at -1.
QString BoundaryQuery(const QAccessibleTextInterface& text, TBoundaryQuery query, int offset,
                      QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset);

// Plain text: one run without attributes over the whole text. (Qt's empty
// runs make Orca drop the last character when it reads the line.)
QString NoAttributes(const QAccessibleTextInterface& text, int offset, int* startOffset,
                     int* endOffset);

// A read-only text over one string, shown as selected: the chosen entry of
// a list, the latest result of a button. A screen reader speaks a change of
// such a text when its control has the focus.
class TReadOnlyText : public QAccessibleTextInterface {
public:
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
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

} // namespace AccessibleText
