/*
 * Answers text queries from assistive technology with offsets checked first. Ranges pass through
 * ClampedOffset and CheckedRange before a string is cut, while BoundaryQuery resolves the special
 * offsets and then hands over to Qt's default algorithms. Those call back into the same text
 * object for its characters, count and caret.
 */
#include "AccessibleText.h"

#include "Qt64TextAtOffset.h"

#include <algorithm>

namespace AccessibleText {

namespace {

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

} // namespace

int ClampedOffset(int offset, int count) {
    // The end offset is tested before clamping, which would otherwise turn -1 into 0, the start.
    return offset == EndOffset ? count : std::clamp(offset, 0, count);
}

std::optional<TTextRange> CheckedRange(int start, int end, int count) {
    start = ClampedOffset(start, count);
    end = ClampedOffset(end, count);
    // Compared after clamping: with 5 characters, 3 to -1 becomes 3 to 5, while 4 to 2 gives no
    // range. Equal ends pass as an empty range, which insertion needs.
    if (end < start) {
        return std::nullopt;
    }
    return TTextRange{start, end};
}

QString TextIn(const QString& text, int start, int end) {
    const std::optional<TTextRange> range = CheckedRange(start, end, int(text.size()));
    return range ? text.sliced(range->Start, range->End - range->Start) : QString();
}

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
        // The qualified name skips virtual dispatch; a plain call would reach an override that
        // calls BoundaryQuery again, without end.
        return text.QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset,
                                                               endOffset);
    case TBoundaryQuery::After:
        return text.QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset,
                                                              endOffset);
    case TBoundaryQuery::At:
        break;
    }
    if (Qt64::AnswerTextAtOffsetThatLoops(text, offset, boundary, startOffset, endOffset)) {
        return {};
    }
    return text.QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
}

QString NoAttributes(const QAccessibleTextInterface& text, int offset, int* startOffset,
                     int* endOffset) {
    const int count = text.characterCount();
    // The position after the last character counts as inside: with 5 characters, offset 5 still
    // gets the run 0 to 5, but 6 gets -1 for both.
    const bool inside = offset >= 0 && offset <= count;
    *startOffset = inside ? 0 : -1;
    *endOffset = inside ? count : -1;
    return {};
}

void TReadOnlyText::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    // An empty text has no selection, so both offsets stay -1.
    if (selectionIndex == 0 && selectionCount() == 1) {
        *startOffset = 0;
        *endOffset = characterCount();
    }
}

} // namespace AccessibleText
