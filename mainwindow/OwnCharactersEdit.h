#pragma once

#include <QLineEdit>

// The own-characters field: printable ASCII only, typed without an input
// method, since no desktop call switches a Korean input method to its Latin
// mode. Tells of every key going down in it before it takes the key.
class TOwnCharactersEdit final : public QLineEdit {
    Q_OBJECT

public:
    explicit TOwnCharactersEdit(QWidget* parent = nullptr);

    // QLineEdit answers ImEnabled true whenever it is enabled, whatever
    // WA_InputMethodEnabled says, and the input-method plugins go by that
    // answer alone: they would compose Hangul here. This field answers it by
    // the attribute, and every other query as QLineEdit does. The second
    // hides QLineEdit's own, which QInputMethod::queryFocusObject calls by
    // name.
    QVariant inputMethodQuery(Qt::InputMethodQuery property) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery property, QVariant argument) const;

signals:
    void keyDown();

protected:
    bool event(QEvent* event) override;

private:
    void KeepLatin();
};
