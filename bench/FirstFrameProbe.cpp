// Linked into a program to make it quit as soon as its first window has
// painted its first frame, so that start-up can be timed as a whole process.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

class TFirstFrameProbe final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued, so the frame being painted is finished and flushed first.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }
};

void InstallFirstFrameProbe() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new TFirstFrameProbe(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstFrameProbe)
