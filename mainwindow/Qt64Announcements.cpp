// Qt 6.4 workaround: the AT-SPI bridge sends name changes without the text.
#include "Qt64Announcements.h"

#include <QAccessible>

namespace Qt64 {

void TellTextChanged(QObject* object, const QString& before, const QString& after) {
    QAccessibleTextInsertEvent inserted(object, 0, after);
    QAccessible::updateAccessibility(&inserted);
    if (!before.isEmpty()) {
        QAccessibleTextRemoveEvent removed(object, int(after.size()), before);
        QAccessible::updateAccessibility(&removed);
    }
}

} // namespace Qt64
