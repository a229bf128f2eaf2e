// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ui/commandactions.h"

#include <QAction>
#include <QWidget>

#include "shell/ui/windowlook.h"

namespace {

/** Commands that only keys reach: they have no menu item or button to carry their keys. */
bool keyOnly(Command command)
{
    switch (command) {
    case Command::Kiosk:
    case Command::OpenPageFile:
    case Command::RenderPageBitmap:
        return true;
    default:
        return false;
    }
}

/** The page keys and the keys answered on release are the window's own, not shortcuts. */
bool windowHandlesKeys(Command command)
{
    switch (command) {
    case Command::PageBackward:
    case Command::PageForward:
    case Command::ChapterBackward:
    case Command::ChapterForward:
    case Command::FirstPage:
    case Command::LastPage:
    case Command::Escape:
    case Command::ToggleBars:
        return true;
    default:
        return false;
    }
}

} // namespace

CommandActions::CommandActions(QWidget *window)
    : QObject(window)
{
    for (const CommandInfo &info : CommandTable::commands()) {
        if (windowHandlesKeys(info.command))
            continue;
        auto *action = new QAction(info.caption, window);
        action->setObjectName(info.name);
        action->setCheckable(info.checkable);
        if (!info.hint.isEmpty()) {
            action->setStatusTip(info.hint);
            action->setToolTip(info.hint);
        }
        QList<QKeySequence> keys = CommandTable::actionShortcuts(info.command);
        if (keyOnly(info.command)) {
            for (const KeyBinding &binding : CommandTable::keys()) {
                if (binding.command == info.command && !binding.onRelease && !keys.contains(binding.key))
                    keys.append(binding.key);
            }
            window->addAction(action);
        }
        action->setShortcuts(keys);
        // The keys work wherever the focus is in the window, menu bar hidden or not.
        action->setShortcutContext(Qt::WindowShortcut);
        m_actions.insert(info.command, action);
    }
    setLargeIcons(true);
}

void CommandActions::setLargeIcons(bool large)
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        it.value()->setIcon(WindowLook::commandIcon(it.key(), large));
}

void CommandActions::apply(const ViewState &state, CommandPlace place)
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const CommandState rule = CommandRules::commandState(it.key(), state, place);
        // Key-only commands stay out of sight but keep their keys.
        it.value()->setVisible(keyOnly(it.key()) ? true : rule.visible);
        it.value()->setEnabled(rule.enabled);
    }
}
