// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

#include "shell/commandtable.h"

class QWidget;

/**
 * The look of the window's menus and toolbars: the three interface styles
 * the reader chooses from ("Classic", "Windows XP", "Office XP", the stored
 * UISkin 0 … 2) as style sheets over the desktop's style, and the two toolbar
 * icon sets (16 and 24 pixels, drawn as SVG so they stay sharp at any
 * device pixel ratio).
 */
namespace WindowLook {

enum class Skin { Classic = 0, WindowsXp = 1, OfficeXp = 2 };

/** The skin of a stored value; values off the list give the default "Office XP". */
Skin skinFor(int stored);

/** The style sheet of a skin, for the main window (menu bar, toolbars, menus). */
QString styleSheet(Skin skin);

/** Applies a skin to @p window (SetUISkin); its menus and toolbars follow. */
void applySkin(QWidget *window, int stored);

/** 24 × 24 with large toolbar images, else 16 × 16. */
QSize toolbarIconSize(bool large);

/** The toolbar picture of a command from the set of that size; a null icon when it has none. */
QIcon commandIcon(Command command, bool large);

} // namespace WindowLook
