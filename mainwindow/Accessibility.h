#pragma once

class QComboBox;
class QLabel;
class QObject;
class QString;

// What screen readers, magnifiers and Braille displays get from the window
// beyond Qt's own accessible interfaces.
struct TAccessibleControls {
    QLabel* LengthCaption;
    QComboBox* LengthList;
};

// Has the window's controls get interfaces of their own: the length list
// named by its caption and reporting its entry, the status bar as a link that
// can be pressed, and line edits whose text queries always answer. Qt keeps
// the first interface made for a control, and makes one as soon as a control
// reports a change, so call this before the controls are made.
void InstallAccessibleInterfaces();

// Labels the length list and announces its entries. Call before the window
// is shown.
void SetUpAccessibility(const TAccessibleControls& controls);

// Tells screen readers that the accessible text of `object` changed from
// `before` to `after`; they speak it when the control has the focus.
void Announce(QObject* object, const QString& before, const QString& after);
