#pragma once

#include "Unit1.h"
#include "support/ScriptedRandomSource.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <QtGlobal>
#include <algorithm>
#include <memory>
#include <vector>

// Stands in for the desktop's browser for the addresses of one scheme while
// it lives.
class TUrlRecorder : public QObject {
    Q_OBJECT

public:
    explicit TUrlRecorder(const QString& scheme) : Scheme(scheme) {
        QDesktopServices::setUrlHandler(Scheme, this, "Open");
    }
    ~TUrlRecorder() override { QDesktopServices::unsetUrlHandler(Scheme); }
    TUrlRecorder(const TUrlRecorder&) = delete;
    TUrlRecorder& operator=(const TUrlRecorder&) = delete;

    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened.append(url); }

private:
    const QString Scheme;
};

// The window's control of that name; a missing one ends the test.
template <typename T> T* FindControl(const QObject& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (!control) {
        qFatal("no widget named %s", name);
    }
    return control;
}

// What every test of the window starts from: the window over a scripted
// random source, found and worked by the names of its controls. The test
// object of a Qt Test program derives from it and calls Close in cleanup().
class TWindowTest : public QObject {
    Q_OBJECT

protected:
    // Makes the window with the source replaying `script`, shows it and
    // waits until it has the keyboard.
    void Open(std::vector<int> script = {}) {
        Source = TScriptedRandomSource(std::move(script));
        Form = std::make_unique<TForm1>(Source);
        Form->show();
        QVERIFY2(QTest::qWaitForWindowActive(Form.get()), "the window never became active");
    }

    void Close() { Form.reset(); }

    template <typename T> T* Find(const char* name) const { return FindControl<T>(*Form, name); }

    void Press(const char* button) const {
        QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton);
    }

    // On the box itself: a click on the blank space right of a short caption
    // does not toggle a Qt check box.
    void Tick(const char* checkBox) const {
        auto* box = Find<QCheckBox>(checkBox);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    // Mouse events go to the window, as the window system hands them over, at
    // this point of it: Qt then grabs the mouse for the pressed widget, passes
    // on what a child ignores and makes double clicks, as for a user.
    QWindow* Window() const { return Form->windowHandle(); }
    QPoint InWindow(const QWidget& widget, QPoint point) const {
        return widget.mapTo(Form.get(), point);
    }

    TScriptedRandomSource Source;
    std::unique_ptr<TForm1> Form;
};

// Copies or cuts in a line edit as a user would: `way` is a key sequence
// ("Ctrl+C") or the start of a context-menu entry ("&Copy"). False when the
// menu has no such entry.
inline bool CopyOrCut(QLineEdit& edit, const QString& way) {
    if (!way.contains(u'&')) {
        QTest::keySequence(&edit, QKeySequence(way));
        return true;
    }
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QList<QAction*> actions = menu->actions();
    const auto entry = std::find_if(actions.begin(), actions.end(), [&way](QAction* action) {
        return action->text().startsWith(way);
    });
    if (entry == actions.end()) {
        return false;
    }
    (*entry)->trigger();
    return true;
}
