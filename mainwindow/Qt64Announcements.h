// Qt 6.4 workaround: the AT-SPI bridge sends name changes without the text.
#pragma once

class QObject;
class QString;

// Qt 6.4's AT-SPI bridge sends name and description changes without the new
// text, so screen readers do not speak a new entry of the length list or the
// string the generate button made. A change is told instead as the new text
// inserted into the control's read-only text, shown as selected, which a
// screen reader speaks when its control has the focus; the old text is
// removed after. It can go when the bridge sends the text: the orca-speech
// test then passes with `Announce` (Accessibility.cpp) sending a name change.
// Delete this file and its one call there.
namespace Qt64 {

void TellTextChanged(QObject* object, const QString& before, const QString& after);

} // namespace Qt64
