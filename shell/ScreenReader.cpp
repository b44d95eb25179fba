/*
 * Asks the session D-Bus, with a blocking call limited to two seconds, for the accessibility bus's
 * ScreenReaderEnabled property. An error reply, a timeout or an empty answer counts as false.
 */
#include "ScreenReader.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

namespace tassula {

bool ScreenReaderRunning() {
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled");
    // Asking must not start the accessibility bus where none runs.
    get.setAutoStartService(false);
    constexpr int TimeoutMilliseconds = 2000;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, TimeoutMilliseconds);
    // The property arrives wrapped in a D-Bus variant, so it is unwrapped before it is read as a
    // bool.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

}  // namespace tassula
