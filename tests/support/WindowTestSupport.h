#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtGlobal>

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
