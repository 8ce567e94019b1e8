#include "LinkStatusBar.h"

#include <QLabel>
#include <QMouseEvent>

using namespace Qt::Literals::StringLiterals;

TLinkStatusBar::TLinkStatusBar(QWidget* parent) : QStatusBar(parent), Panel(new QLabel(this)) {
    Panel->setObjectName(u"StatusText"_s);
    Panel->setAlignment(Qt::AlignCenter);
    addWidget(Panel, 1);
    setCursor(Qt::PointingHandCursor);
}

void TLinkStatusBar::SetText(const QString& text) {
    Panel->setText(text);
    setAccessibleName(text);
}

void TLinkStatusBar::click() {
    emit clicked();
}

// The panel passes its mouse events on to the bar.
void TLinkStatusBar::mousePressEvent(QMouseEvent* event) {
    Pressed = event->button() == Qt::LeftButton;
    QStatusBar::mousePressEvent(event);
}

// The second press of a double click: its release makes no second click.
void TLinkStatusBar::mouseDoubleClickEvent(QMouseEvent* event) {
    Pressed = false;
    event->accept();
}

// A click ends where it began: a press released off the bar is no click.
void TLinkStatusBar::mouseReleaseEvent(QMouseEvent* event) {
    const bool clickedHere = Pressed && event->button() == Qt::LeftButton &&
                             rect().contains(event->position().toPoint());
    Pressed = false;
    QStatusBar::mouseReleaseEvent(event);
    if (clickedHere) {
        click();
    }
}
