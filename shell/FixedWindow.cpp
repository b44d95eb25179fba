#include "FixedWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tassula {
namespace {

// Restores a window that something maximised. A compositor takes a restore
// as a change only once the client has shown the maximised state, so the
// restore waits for the window's next paint, and leaves after the frame it
// paints has gone to the compositor.
class Unmaximiser final : public QObject {
public:
    explicit Unmaximiser(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
        restore_.setSingleShot(true);
        restore_.setInterval(0);
        connect(&restore_, &QTimer::timeout, this, &Unmaximiser::Restore);
        connect(window.windowHandle(), &QWindow::windowStateChanged, this, [this] {
            if (window_.windowHandle()->windowStates().testFlag(Qt::WindowMaximized)) {
                pending_ = true;
                window_.update();
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (pending_ && watched == &window_ && event->type() == QEvent::Paint) {
            pending_ = false;
            restore_.start();
        }
        return false;
    }

private:
    void Restore() {
        QWindow* handle = window_.windowHandle();
        handle->setWindowStates(handle->windowStates() & ~Qt::WindowMaximized);
    }

    QWidget& window_;
    QTimer restore_;
    bool pending_ = false;
};

}  // namespace

void KeepFromMaximising(QWidget& window) {
    Qt::WindowFlags flags = (window.windowFlags() & Qt::WindowType_Mask) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (window.windowType() == Qt::Window) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    window.setWindowFlags(flags);
    LetGrowWhileMaximised(window);
    window.winId();  // creates the window's QWindow
    new Unmaximiser(window);
}

void LetGrowWhileMaximised(QWidget& window) {
    if (window.maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) &&
        QGuiApplication::platformName() == QLatin1String("wayland")) {
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

}  // namespace tassula
