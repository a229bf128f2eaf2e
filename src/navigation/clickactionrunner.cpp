// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/clickactionrunner.h"

#include "base/messageservice.h"
#include "navigation/clickaction.h"
#include "navigation/launcher.h"
#include "navigation/linkdispatcher.h"

// Returns before the switch when the action is unavailable, so a click on a missing feature
// neither launches anything nor reports anything.
ClickActionRunner::Outcome ClickActionRunner::run(const ClickAction &action)
{
    if (!action.available)
        return Outcome::Done;
    bool ok = true;
    QString failure;
    switch (action.kind) {
    case ClickAction::Kind::Nothing:
        return Outcome::Done;
    case ClickAction::Kind::ShowMessage:
        // The answer is not looked at: showing the box is the whole action.
        m_messages.show(action.messageKind, action.text, MessageButtons::Ok);
        return Outcome::Done;
    case ClickAction::Kind::OpenWebAddress:
        ok = m_launcher.openUrl(action.url);
        // Each desktop kind records the text to warn with, which is shown only if the launcher
        // returns false.
        failure = LinkDispatcher::browserErrorText();
        break;
    case ClickAction::Kind::ComposeMail:
        ok = m_launcher.composeMail(action.address, action.subject, action.body);
        failure = LinkDispatcher::browserErrorText();
        break;
    case ClickAction::Kind::OpenFile:
        ok = m_launcher.openFile(action.path);
        failure = LinkDispatcher::openErrorText();
        break;
    case ClickAction::Kind::StartProgram:
        ok = m_launcher.startProgram(action.path, {});
        failure = LinkDispatcher::openErrorText();
        break;
    default:
        // Pages, albums, images, printing, media and viewer commands are carried out by the main
        // window.
        return Outcome::ForWindow;
    }
    if (ok)
        return Outcome::Done;
    // The warning is shown here, so a caller that gets Failed has nothing left to tell the reader.
    m_messages.warning(failure);
    return Outcome::Failed;
}
