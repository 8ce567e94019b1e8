#pragma once

#include <QLineEdit>

class QMimeData;

// The output field. Whatever it puts on the clipboard carries the marks that
// keep a generated string out of clipboard histories (Platform::MarkAsSecret);
// it pastes as plain text everywhere.
class TOutputEdit final : public QLineEdit {
    Q_OBJECT

public:
    explicit TOutputEdit(QWidget* parent = nullptr);

public slots:
    // These hide QLineEdit's own: its context menu connects to the slots by
    // name, so its Copy and Cut entries come here too.
    void copy() const;
    void cut();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MarkOwnSelection();
    QMimeData* MarkedSelectedText() const;

    bool MarkingSelection = false;
};
