// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

/**
 * The main window's progress display for long work on the user-interface
 * thread (loading a page, gathering the image index): a percentage bar on
 * the main toolbar and, when asked for or chosen in the options, a small
 * window with a message and the same percentage (showprogress,
 * hideprogress). The widgets follow changed().
 */
class ProgressDisplay : public QObject
{
    Q_OBJECT
public:
    struct State {
        bool barVisible = false;
        bool windowVisible = false;
        int percent = 0;
        QString message;
        friend bool operator==(const State &, const State &) = default;
    };

    using QObject::QObject;

    /**
     * Shows @p position of @p maximum as a percentage. Ignored unless
     * @p maximum is more than 1 and 0 <= @p position <= @p maximum. The bar
     * shows unless the main toolbar sits at the window's left; the window
     * with @p message shows when @p forceWindow is set or the reader chose
     * progress windows (ShowDlgProgress).
     */
    void show(int position, const QString &message, int maximum, bool forceWindow = false);
    /** Hides the bar and the window; the bar goes back to 0. */
    void hide();

    /** The reader's "ShowDlgProgress" choice. */
    void setWindowWanted(bool wanted) { m_windowWanted = wanted; }
    /** The main toolbar docked at the left hides the bar. */
    void setToolbarOnLeft(bool onLeft) { m_toolbarOnLeft = onLeft; }

    const State &state() const { return m_state; }

Q_SIGNALS:
    void changed();

private:
    void setState(const State &state);

    State m_state;
    bool m_windowWanted = false;
    bool m_toolbarOnLeft = false;
};
