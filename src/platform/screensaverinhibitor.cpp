// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screensaverinhibitor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>

namespace {

// The well-known name, object path and interface of the freedesktop screen saver service on the
// session bus.
const QString Service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString Path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString Interface = QStringLiteral("org.freedesktop.ScreenSaver");
// A desktop that does not answer must not hold up the window.
constexpr int CallTimeoutMs = 2000;

// True only when the bus is connected, has a bus daemon interface, and the service name is
// registered; an invalid reply counts as absent.
bool serviceAvailable(const QDBusConnection &bus)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(Service);
    return registered.isValid() && registered.value();
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QObject *parent) : QObject(parent) {}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    // Lifts a still-held inhibition when the object is destroyed; when none is held, setInhibited
    // returns at once.
    setInhibited(false);
}

void ScreenSaverInhibitor::setInhibited(bool inhibited)
{
    // isInhibited is m_cookie != 0, so asking for the state already held makes no bus call.
    if (inhibited == isInhibited())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!serviceAvailable(bus)) {
        // Without the service, any held cookie is forgotten: isInhibited turns false, though no
        // UnInhibit was sent.
        m_cookie = 0;
        return;
    }
    QDBusInterface screenSaver(Service, Path, Interface, bus);
    screenSaver.setTimeout(CallTimeoutMs);
    if (inhibited) {
        const QDBusReply<quint32> reply =
            screenSaver.call(QStringLiteral("Inhibit"), QStringLiteral("mavoview"), QStringLiteral("Kiosk mode"));
        // A failed or timed-out reply leaves the cookie 0, so isInhibited stays false and a later
        // call asks again.
        m_cookie = reply.isValid() ? reply.value() : 0;
    } else {
        // NoBlock sends UnInhibit without waiting for an answer; the cookie is cleared whatever
        // the service replies.
        screenSaver.call(QDBus::NoBlock, QStringLiteral("UnInhibit"), m_cookie);
        m_cookie = 0;
    }
}
