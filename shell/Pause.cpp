#include "Pause.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>

namespace tassula {

void PauseSeconds(int seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
    QCoreApplication::processEvents();

    QEventLoop loop;
    QTimer timer;
    // A coarse timer may fire up to 5 % early; a precise one is still
    // checked against the clock, and waited on again when it came early.
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (auto left = deadline - Clock::now(); left > Clock::duration::zero();
         left = deadline - Clock::now()) {
        timer.start(std::chrono::ceil<std::chrono::milliseconds>(left));
        loop.exec();
    }
}

}  // namespace tassula
