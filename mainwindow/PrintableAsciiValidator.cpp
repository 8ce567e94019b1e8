/*
 * Filters the input in place and accepts what remains, even when it is empty.
 */
#include "PrintableAsciiValidator.h"

#include "Generator.h"

QValidator::State TPrintableAsciiValidator::validate(QString& input, int& cursor) const {
    QString kept;
    kept.reserve(input.size());
    int keptBeforeCursor = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (IsPrintableAscii(input[i].unicode())) {
            kept += input[i];
            // Counts kept characters left of the cursor: "aéb" with cursor 2 becomes "ab" with
            // cursor 1.
            if (i < cursor) {
                ++keptBeforeCursor;
            }
        }
    }
    if (kept.size() != input.size()) {
        input = kept;
        cursor = keptBeforeCursor;
    }
    return Acceptable;
}
