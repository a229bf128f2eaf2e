// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/progressdisplay.h"

void ProgressDisplay::show(int position, const QString &message, int maximum, bool forceWindow)
{
    // A maximum of 0 or 1 has no steps to show.
    if (maximum <= 1 || position < 0 || position > maximum)
        return;
    State state;
    state.percent = int(qint64(position) * 100 / maximum);
    state.barVisible = !m_toolbarOnLeft;
    // Once open, the window stays until hide(), as the bar does.
    state.windowVisible = forceWindow || m_windowWanted || m_state.windowVisible;
    state.message = state.windowVisible ? message : QString();
    setState(state);
}

void ProgressDisplay::hide()
{
    setState(State{});
}

void ProgressDisplay::setState(const State &state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT changed();
}
