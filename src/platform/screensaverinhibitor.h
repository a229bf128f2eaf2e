// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

/**
 * Keeps the desktop's screen saver away while kiosk mode shows an album,
 * through the session bus's org.freedesktop.ScreenSaver interface. Without
 * a session bus or such a service nothing happens and nothing is said: an
 * unattended display then follows the desktop's own settings.
 */
class ScreenSaverInhibitor : public QObject
{
    Q_OBJECT
public:
    explicit ScreenSaverInhibitor(QObject *parent = nullptr);
    ~ScreenSaverInhibitor() override;

    /** Inhibits the screen saver, or lifts the inhibition; repeated calls change nothing. */
    void setInhibited(bool inhibited);
    /** Whether the service granted an inhibition that is still held. */
    bool isInhibited() const { return m_cookie != 0; }

private:
    quint32 m_cookie = 0;
};
