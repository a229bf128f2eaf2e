// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct ClickAction;
class Launcher;
class MessageService;

/**
 * Carries out the actions of a click that need no window: messages, web
 * addresses, e-mails, files and programs. Everything else is left to the
 * main window.
 */
class ClickActionRunner
{
public:
    enum class Outcome {
        Done,      ///< carried out, or nothing to do (also for actions whose feature is missing)
        Failed,    ///< the desktop refused; the reader has been told
        ForWindow, ///< pages, albums, viewer commands, media and image windows: the main window's part
    };

    ClickActionRunner(Launcher &launcher, MessageService &messages) : m_launcher(launcher), m_messages(messages) {}

    Outcome run(const ClickAction &action);

private:
    Launcher &m_launcher;
    MessageService &m_messages;
};
