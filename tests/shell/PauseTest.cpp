/*
 * Checks that PauseSeconds waits its full time while serving the Qt event loop, and without
 * keeping the processor busy. CpuTime sums the process's user and system CPU time, so the first
 * test can compare the CPU used during a five-second pause with the wall time that steady_clock
 * measures. A 100 ms timer counts the events served during the pause. A zero-delay single shot
 * checks that even a zero pause dispatches events already waiting.
 */
#include <sys/resource.h>
#include <QTest>
#include <QTimer>
#include <chrono>

#include "Pause.h"

namespace tassula::testing {
namespace {

std::chrono::microseconds CpuTime() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Turns a timeval into one microseconds count, seconds and the microsecond remainder added
    // together.
    const auto micros = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
    };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

}  // namespace

class PauseTest : public QObject {
    Q_OBJECT

private slots:
    void lastsItsSecondsServingEventsWithoutSpinning();
    void zeroSecondsStillServesWaitingEvents();
};

void PauseTest::lastsItsSecondsServingEventsWithoutSpinning() {
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(100);
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start();

    // CPU is sampled just outside the wall-clock span, so the CPU figure covers the whole pause.
    const auto cpuBefore = CpuTime();
    const auto start = std::chrono::steady_clock::now();
    PauseSeconds(5);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const auto cpu = CpuTime() - cpuBefore;

    QVERIFY2(elapsed >= std::chrono::seconds(5), "the pause ended early");
    // Events were served all along: about fifty ticks, not a handful at the end.
    QVERIFY2(ticks >= 40, qPrintable(QString::number(ticks)));
    // A spinning pause burns about five seconds of CPU time.
    QVERIFY2(cpu < std::chrono::milliseconds(500), qPrintable(QString::number(cpu.count())));
}

void PauseTest::zeroSecondsStillServesWaitingEvents() {
    bool served = false;
    // A zero-delay single shot fires only on a later pass of the event loop, so served turns true
    // only if PauseSeconds(0) processes pending events.
    QTimer::singleShot(0, [&served] { served = true; });
    PauseSeconds(0);
    QVERIFY(served);
}

}  // namespace tassula::testing

QTEST_MAIN(tassula::testing::PauseTest)
#include "PauseTest.moc"
