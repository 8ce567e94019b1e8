// Qt 6.4 workaround: Qt's own line-edit interface loops and trusts offsets.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Qt's own accessible interface for QLineEdit rests on the text query that
// loops (Qt64TextAtOffset.h) and passes the ranges of the edit calls
// unchecked to QString::replace, which reads outside the text for a reversed
// one. It is not public, so it cannot be wrapped; this one rests on
// QLineEdit's public API, with every offset checked (AccessibleText.h) and
// every edit made as if typed. It can go when Qt's own interface passes the
// text-query and edit rows of tests/accessibility-test.py (check_text_queries,
// check_edits) and fuzz/AccessibilityFuzz.cpp finds nothing. Delete this file
// and the one line that installs it (InstallAccessibleInterfaces).
namespace Qt64 {

// The interface factory for single-line edit fields.
QAccessibleInterface* LineEditInterface(const QString& className, QObject* object);

} // namespace Qt64
