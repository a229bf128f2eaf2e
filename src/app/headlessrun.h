// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

/** What the program and its viewer module share for runs without a window. */
namespace HeadlessRun {

/** The program's arguments after its own name, decoded as the system encodes them. */
QStringList arguments(int argc, char **argv);

/**
 * Headless runs promise one line per viewer message on the error stream;
 * this keeps the toolkit's own chatter out of it (critical and fatal
 * messages still pass) unless MAVO_DEBUG is set.
 */
void quietToolkitMessages();

} // namespace HeadlessRun
