#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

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

// Makes the new string, named after the output field, the generate button's
// text and tells screen readers, which speak it while the focus stays on the
// button.
void PresentResult(QPushButton& button, const QLineEdit& output);
