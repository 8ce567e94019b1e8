// Qt 6.4 workaround: QAccessibleTextInterface::textAtOffset loops for ever.
#pragma once

#include <QAccessible>

// Qt's default textAtOffset, which every text interface of the window asks
// (AccessibleText::BoundaryQuery), never returns for a word or a sentence
// asked for at the very end of a text when that end closes a word or a
// sentence. It can go when Qt's own query answers there: the text-query rows
// of tests/accessibility-test.py (check_text_queries) and the Qt test
// AccessibilityTest::textQueriesAnswerEverywhere pass without it.
// Delete this file and its one call in AccessibleText.cpp.
namespace Qt64 {

// Answers, as Qt means to (an empty item that starts and ends at the end),
// where Qt's own query would loop, and says so; false where Qt's answers.
bool AnswerTextAtOffsetThatLoops(const QAccessibleTextInterface& text, int offset,
                                 QAccessible::TextBoundaryType boundary, int* startOffset,
                                 int* endOffset);

} // namespace Qt64
