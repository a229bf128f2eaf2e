// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <optional>

class MessageService;

/** What the window has to do to its frame after a full-screen request. */
enum class FullScreenStep {
    None,     ///< the window is already as asked
    Deferred, ///< the viewer is busy: record the request for the idle pass (PendingFullScreen)
    Enter,    ///< remember the bounds and the maximised state, then go full screen
    Leave,    ///< give back the frame and the remembered bounds
};

/** The result of a kiosk-mode request. */
struct KioskChange
{
    /** Kiosk mode was switched; false when the reader cancelled or nothing was to change. */
    bool changed = false;
    FullScreenStep fullScreen = FullScreenStep::None;

    friend bool operator==(const KioskChange &, const KioskChange &) = default;
};

/**
 * The two modes layered on the window: full screen and kiosk mode. Holds
 * the checked flag of the full-screen command, whether the window itself is
 * full screen, a request deferred while the viewer is busy, and the kiosk
 * password, which stays in memory only and is never written anywhere.
 * Entering kiosk mode enters full screen; leaving it (only with the
 * password) leaves full screen; full screen itself still switches while
 * kiosk mode is on.
 */
class ViewModes
{
public:
    /** An input box: the answer, or nothing when the reader cancels. Gets title, prompt and pre-filled text. */
    using PasswordPrompt =
        std::function<std::optional<QString>(const QString &title, const QString &prompt, const QString &text)>;

    ViewModes(MessageService &messages, PasswordPrompt prompt);
    void setMessageService(MessageService &messages) { m_messages = &messages; }

    /** The checked flag of the full-screen command: full screen, or about to be. */
    bool isFullScreenChecked() const { return m_fullScreenChecked; }
    /** Whether the window is full screen now. */
    bool isWindowFullScreen() const { return m_windowFullScreen; }
    bool isKiosk() const { return m_kiosk; }
    bool isFullScreenPending() const { return m_pending; }

    /** The full-screen command and its keys (actFullScreenExecute). */
    FullScreenStep toggleFullScreen(bool ready);
    /** Sets the checked flag and changes the window (dofullscreen); @p ready false defers the change. */
    FullScreenStep setFullScreen(bool on, bool ready);
    /** The idle pass replays a deferred request with the current checked flag. */
    FullScreenStep resumePendingFullScreen();

    /** Ctrl+Alt+K (actKioskExecute). */
    KioskChange toggleKiosk(bool ready) { return setKiosk(!m_kiosk, ready); }
    /** Enters kiosk mode after its explanation and the new password, or leaves it after the password (SetKioskMode). */
    KioskChange setKiosk(bool on, bool ready);

    /** The explanation shown before kiosk mode starts. */
    static QString kioskExplanation();
    static QString passwordTitle() { return QStringLiteral("Kiosk Mode Password"); }
    static QString newPasswordPrompt() { return QStringLiteral("Specify the password which will disable Kiosk mode"); }
    static QString leavePasswordPrompt() { return QStringLiteral("Specify the password to disable Kiosk mode"); }

private:
    FullScreenStep changeWindow(bool on, bool ready);

    MessageService *m_messages;
    PasswordPrompt m_prompt;
    bool m_fullScreenChecked = false;
    bool m_windowFullScreen = false;
    bool m_pending = false;
    bool m_kiosk = false;
    QString m_password;
};
