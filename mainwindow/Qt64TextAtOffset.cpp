// Qt 6.4 workaround: QAccessibleTextInterface::textAtOffset loops for ever.
#include "Qt64TextAtOffset.h"

#include <QTextBoundaryFinder>

namespace Qt64 {

namespace {

// Qt 6.4's QAccessibleTextInterface::textAtOffset, on which Qt's own QLineEdit
// interface rests too, never returns for a word or a sentence asked for at the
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

} // namespace

bool AnswerTextAtOffsetThatLoops(const QAccessibleTextInterface& text, int offset,
                                 QAccessible::TextBoundaryType boundary, int* startOffset,
                                 int* endOffset) {
    if (!TextAtOffsetLoops(text.text(0, text.characterCount()), offset, boundary)) {
        return false;
    }
    *startOffset = *endOffset = offset;
    return true;
}

} // namespace Qt64
