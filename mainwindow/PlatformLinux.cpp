// The window's platform calls on Linux desktops.
#include "Platform.h"

#include <QDesktopServices>
#include <QMimeData>
#include <QString>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace Platform {

// Desktop input methods offer no call that switches them to Latin input; the
// own-characters field refuses input methods altogether instead.
void ForceAlphanumericInput(QWidget&) {}

// The desktop's browser, without waiting for it.
void OpenWebAddress(QWidget&, const char* address) {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(address)));
}

// The hint that Klipper, GPaste and other clipboard managers honour.
void MarkAsSecret(QMimeData& data) {
    data.setData(u"x-kde-passwordManagerHint"_s, "secret");
}

// The window manager draws the frame from the window's flags.
void ShapeFrame(QWidget&) {}

} // namespace Platform
