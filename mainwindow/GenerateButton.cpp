/*
 * Each new result replaces the stored one, and the exchange keeps the old string for Announce to
 * report.
 */
#include "GenerateButton.h"

#include "Accessibility.h"

#include <QLineEdit>
#include <utility>

TGenerateButton::TGenerateButton(QWidget* parent) : QPushButton(parent) {}

void TGenerateButton::PresentResult(const QLineEdit& output) {
    const QString before = std::exchange(Presented, output.accessibleName() + u' ' + output.text());
    Announce(this, before, Presented);
}
