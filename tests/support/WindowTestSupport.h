#pragma once

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QTest>
#include <QUrl>
#include <QtGlobal>
#include <algorithm>
#include <memory>

// Stands in for the desktop's browser: install it with
// QDesktopServices::setUrlHandler(scheme, &recorder, "Open").
class TUrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened.append(url); }
};

// The window's control of that name; a missing one ends the test.
template <typename T> T* FindControl(const QObject& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (!control) {
        qFatal("no widget named %s", name);
    }
    return control;
}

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
