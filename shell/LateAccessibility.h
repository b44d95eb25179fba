#pragma once

#include <QAccessible>
#include <QObject>
#include <QTimer>

namespace tassula {

// A screen reader that is already running when the program starts learns of
// the program only when its accessibility turns on, and that happens a
// moment after the window has shown and taken the focus: the screen reader
// would never say the window nor its focused button. This has the active
// window and its focus announced again once accessibility is on.
class LateAccessibility final : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit LateAccessibility(QObject* parent);
    LateAccessibility(const LateAccessibility&) = delete;
    LateAccessibility& operator=(const LateAccessibility&) = delete;
    LateAccessibility(LateAccessibility&&) = delete;
    LateAccessibility& operator=(LateAccessibility&&) = delete;
    ~LateAccessibility() override;

    void accessibilityActiveChanged(bool active) override;

private:
    QTimer announcement_;
};

}  // namespace tassula
