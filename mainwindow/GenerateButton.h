#pragma once

#include <QPushButton>

class QLineEdit;

// The generate button. It presents each string it made to assistive
// technology: the string, named after the field it went to, becomes the
// button's accessible text, which screen readers speak while the focus stays
// on the button.
class TGenerateButton final : public QPushButton {
    Q_OBJECT

public:
    explicit TGenerateButton(QWidget* parent = nullptr);

    // Presents the text that `output` now shows; the same string again is
    // still told.
    void PresentResult(const QLineEdit& output);

    // The latest string presented, with the field's name; empty before the first.
    const QString& PresentedResult() const { return Presented; }

private:
    QString Presented;
};
