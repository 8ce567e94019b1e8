#pragma once

#include <QClipboard>
#include <QLineEdit>

class QMimeData;

// The output field. Whatever of its text reaches the clipboard or the primary
// selection carries the marks that keep a generated string out of clipboard
// histories (Platform::MarkAsSecret), whichever way it got there; it pastes as
// plain text everywhere.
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
    void MarkCopiedText(QClipboard::Mode mode);
    bool IsPartOfText(const QString& copied) const;

    // What the field showed before its latest change: a cut takes the text
    // out before it reaches the clipboard.
    QString TextBeforeChange;
    QString ShownText;
};
