// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class ProgressDisplay;
class QAction;
class QDialog;
class QLabel;
class QProgressBar;
class QToolBar;

/**
 * Shows a ProgressDisplay: a bar with its picture and separator at the end
 * of the main toolbar, and a small window of its own with the message. The
 * work it reports runs on the user-interface thread, so once the work has
 * gone on for a moment the bar is painted at once rather than when the
 * event loop next runs.
 */
class ProgressIndicator : public QObject
{
    Q_OBJECT
public:
    /** Adds the bar to the end of @p toolBar; the window is made, over @p window, on first use. */
    ProgressIndicator(ProgressDisplay &display, QToolBar *toolBar, QWidget *window);

    /** Pictures for 16 or 24 pixel toolbars. */
    void setLargeIcons(bool large);

    QProgressBar *bar() const { return m_bar; }
    /** The progress window; null until first shown. */
    QDialog *progressWindow() const { return m_window; }

    /** Work shorter than this shows its progress only when the event loop runs. */
    static constexpr int ImmediatePaintAfterMs = 150;

private:
    void update();

    ProgressDisplay &m_display;
    QToolBar *m_toolBar;
    QWidget *m_owner;
    QAction *m_separator = nullptr;
    QAction *m_iconAction = nullptr;
    QAction *m_barAction = nullptr;
    QLabel *m_icon = nullptr;
    QProgressBar *m_bar = nullptr;
    QPointer<QDialog> m_window;
    QLabel *m_windowText = nullptr;
    QProgressBar *m_windowBar = nullptr;
    QElapsedTimer m_shownFor;
};
