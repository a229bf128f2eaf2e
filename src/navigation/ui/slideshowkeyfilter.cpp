// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/ui/slideshowkeyfilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "navigation/slideshow.h"

SlideshowKeyFilter::SlideshowKeyFilter(Slideshow &slideshow, QWidget *window)
    : QObject(window), m_slideshow(slideshow), m_window(window)
{
    // Keys go to the focused control first; the application sees them before it.
    qApp->installEventFilter(this);
}

SlideshowKeyFilter::~SlideshowKeyFilter()
{
    qApp->removeEventFilter(this);
}

bool SlideshowKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_window || widget->window() != m_window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Handled keys are consumed, so a key that travels on to the parents is never counted twice.
    if (key->key() == Qt::Key_Escape) {
        if (event->type() == QEvent::KeyPress && m_slideshow.isRunning()) {
            m_escapeHeld = true;
            m_slideshow.stop();
            return true;
        }
        if (event->type() == QEvent::KeyRelease && m_escapeHeld) {
            m_escapeHeld = key->isAutoRepeat();
            return true;
        }
        return m_escapeHeld;
    }
    if (event->type() != QEvent::KeyRelease || key->isAutoRepeat() || !m_slideshow.isRunning())
        return false;
    if (key->key() == Qt::Key_Comma) {
        m_slideshow.slowDown();
        return true;
    }
    if (key->key() == Qt::Key_Period) {
        m_slideshow.speedUp();
        return true;
    }
    return false;
}
