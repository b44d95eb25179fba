#include "LateAccessibility.h"

#include <QApplication>
#include <QWidget>

namespace tassula {
namespace {

void AnnounceActiveWindowAndFocus() {
    QWidget* window = QApplication::activeWindow();
    if (window == nullptr) {
        return;
    }
    QAccessible::State activated;
    activated.active = true;
    QAccessibleStateChangeEvent activation(window, activated);
    QAccessible::updateAccessibility(&activation);
    if (QWidget* focus = QApplication::focusWidget()) {
        QAccessibleEvent focused(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
}

}  // namespace

LateAccessibility::LateAccessibility(QObject* parent) : QObject(parent) {
    // Accessibility is told it is on before its bridge is ready to send
    // anything, so the announcement waits for the event loop.
    announcement_.setSingleShot(true);
    announcement_.setInterval(0);
    connect(&announcement_, &QTimer::timeout, this, AnnounceActiveWindowAndFocus);
    QAccessible::installActivationObserver(this);
}

LateAccessibility::~LateAccessibility() { QAccessible::removeActivationObserver(this); }

void LateAccessibility::accessibilityActiveChanged(bool active) {
    if (active) {
        announcement_.start();
    }
}

}  // namespace tassula
