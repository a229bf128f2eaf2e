// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class Slideshow;

/**
 * The slideshow's keys in a window, whichever of its controls has the focus:
 * Esc stops a running show before anything else in the window sees the key,
 * "," (slower) and "." (faster) change its speed when released. Keys do
 * nothing here while the show is stopped, and dialogs (other windows) keep
 * their keys.
 */
class SlideshowKeyFilter : public QObject
{
    Q_OBJECT
public:
    /** Watches the keys of @p window for @p slideshow; the filter is a child of the window. */
    SlideshowKeyFilter(Slideshow &slideshow, QWidget *window);
    ~SlideshowKeyFilter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Slideshow &m_slideshow;
    QPointer<QWidget> m_window;
    bool m_escapeHeld = false;
};
