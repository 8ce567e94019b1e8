#pragma once

#include <QStatusBar>

class QLabel;

// A status bar that is a link: one panel across it with its text centred,
// the pointing hand over it, and clicked() once for each click of the left
// button on it (a double click is one click).
class TLinkStatusBar final : public QStatusBar {
    Q_OBJECT

public:
    explicit TLinkStatusBar(QWidget* parent = nullptr);

    // The panel's text, which also names the bar for assistive technology.
    void SetText(const QString& text);

public slots:
    // Clicks the bar as the mouse does; assistive technology presses it so.
    void click();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* Panel;
    // A left press on the bar that a release may make a click.
    bool Pressed = false;
};
