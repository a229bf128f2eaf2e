// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/viewmodes.h"

#include "base/messageservice.h"

ViewModes::ViewModes(MessageService &messages, PasswordPrompt prompt)
    : m_messages(&messages), m_prompt(std::move(prompt))
{
}

// Two paragraphs joined by a blank line; setKiosk shows this with OK and Cancel before it asks for
// the new password.
QString ViewModes::kioskExplanation()
{
    // Other logins and the window manager's own keys are beyond any program
    // here, so the text promises only what the viewer holds.
    return QStringLiteral(
               "Kiosk mode allows you to display an album on a public terminal.  The album fills the screen, users "
               "cannot modify it, and the viewer cannot be closed or left without the password.  Kiosk mode cannot "
               "stop other programs on this system: to keep users in the album, run it in a session set up for "
               "it (a kiosk login without other programs and without the window manager's own keys).")
        + QStringLiteral("\n\n")
        + QStringLiteral("You can enable or disable Kiosk mode at any time by clicking Ctrl+Alt+K.  You will need to "
                         "specify a password which will be used when you want to disable Kiosk mode.");
}

FullScreenStep ViewModes::toggleFullScreen(bool ready)
{
    // Flips the checked flag, not the window's own state, so two toggles while busy return the
    // flag to where it began, and the idle pass then finds nothing to change.
    return setFullScreen(!m_fullScreenChecked, ready);
}

FullScreenStep ViewModes::setFullScreen(bool on, bool ready)
{
    // The checked flag changes at once, even when the window change is deferred, so the command
    // shows the requested state while the viewer is busy.
    m_fullScreenChecked = on;
    return changeWindow(on, ready);
}

FullScreenStep ViewModes::resumePendingFullScreen()
{
    // Replays with the latest checked flag, so only the last of several deferred requests counts;
    // it gives None when the window already matches.
    return changeWindow(m_fullScreenChecked, true);
}

FullScreenStep ViewModes::changeWindow(bool on, bool ready)
{
    // While busy only the pending flag is set; m_windowFullScreen keeps the real window state,
    // which a later replay compares against.
    if (!ready) {
        m_pending = true;
        return FullScreenStep::Deferred;
    }
    m_pending = false;
    // Entering twice would remember the full-screen bounds as the ones to return to.
    if (on == m_windowFullScreen)
        return FullScreenStep::None;
    m_windowFullScreen = on;
    return on ? FullScreenStep::Enter : FullScreenStep::Leave;
}

KioskChange ViewModes::setKiosk(bool on, bool ready)
{
    // Asking for the mode already in force returns a default KioskChange (changed false,
    // fullScreen None) and shows no dialog.
    if (on == m_kiosk)
        return {};
    if (on) {
        // Cancelling the explanation leaves kiosk mode, the password and full screen untouched.
        if (m_messages->show(MessageKind::Information, kioskExplanation(), MessageButtons::OkCancel)
            != MessageAnswer::Ok)
            return {};
        // The new-password box is pre-filled with the previous password; without a prompt
        // function, entering counts as cancelled.
        const std::optional<QString> password =
            m_prompt ? m_prompt(passwordTitle(), newPasswordPrompt(), m_password) : std::nullopt;
        if (!password)
            return {};
        m_password = *password;
    } else {
        // Asked again after a wrong answer, as often as needed; an empty password asks nothing.
        QString answer;
        // Case is ignored by comparing upper-cased forms, so a stored "Abc" also accepts "aBC";
        // after a wrong answer the box opens pre-filled with that answer.
        while (answer.toUpper() != m_password.toUpper()) {
            const std::optional<QString> given =
                m_prompt ? m_prompt(passwordTitle(), leavePasswordPrompt(), answer) : std::nullopt;
            // Cancel at any attempt keeps kiosk mode on.
            if (!given)
                return {};
            answer = *given;
        }
    }
    KioskChange change;
    change.changed = true;
    // Full screen changes only when its checked flag differs: entering kiosk mode while already
    // full screen gives fullScreen None, and leaving kiosk mode after the reader already left full
    // screen keeps the window as it is.
    if (m_fullScreenChecked != on)
        change.fullScreen = setFullScreen(on, ready);
    // Set after the full-screen step, including when that step came back Deferred.
    m_kiosk = on;
    return change;
}
