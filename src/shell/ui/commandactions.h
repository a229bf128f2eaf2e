// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>

#include "shell/commandrules.h"
#include "shell/commandtable.h"

class QAction;
class QWidget;

/**
 * One action for every command of the window, made from the command table:
 * caption, hint, shortcuts, check box and toolbar picture. The window puts
 * them into its menus and bars and connects their work; the visible and
 * enabled flags follow the command rules for whatever the window shows.
 * Commands reached only by keys are added to the window itself, so their
 * keys work with the menu bar hidden.
 */
class CommandActions : public QObject
{
    Q_OBJECT
public:
    explicit CommandActions(QWidget *window);

    QAction *action(Command command) const { return m_actions.value(command); }
    /** The toolbar pictures of the 24-pixel set, else of the 16-pixel set. */
    void setLargeIcons(bool large);
    /**
     * Shows, hides, enables and disables the commands as the rules say for
     * the menu bar and the bars (UpdateButtons); @p place chooses the rules
     * of the page context menu while it is open.
     */
    void apply(const ViewState &state, CommandPlace place = CommandPlace::MenuBar);

private:
    QHash<Command, QAction *> m_actions;
};
