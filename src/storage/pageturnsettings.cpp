// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/pageturnsettings.h"

QString PageTurnSettings::defaultTransitionSelection()
{
    // The editor's 163 effects: all on except the second to fourth.
    return QStringLiteral("10001") + QString(158, u'1');
}
