// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

/**
 * The picture of the old page over the page surface while a page is turned.
 * It hides the new page being built underneath, stays above every control
 * the new page adds to the surface, and then goes: at once, by the wipe
 * (it narrows from the right in eleven steps over a second, uncovering the
 * new page) or by the curl (the old page curls away over the new page's
 * picture). It deletes itself when done.
 */
class PageTurnPanel : public QWidget
{
    Q_OBJECT
public:
    /** A hidden panel with @p oldPage at the top left of @p surface, sized to it. */
    PageTurnPanel(const QImage &oldPage, QWidget *surface);

    /** Shows the old page's picture above everything on the surface. */
    void showSnapshot();
    /** Raises a shown panel above the surface's other controls (BringPageFlipPanelToFront). */
    void bringToFront();
    /** Starts the wipe. */
    void startWipe();
    /** Starts the curl, uncovering @p newPage (the new page's picture, the panel's size). */
    void startCurl(const QImage &newPage, bool forward);
    /** Ends at once: finished() is emitted and the panel goes. */
    void finish();

    bool isTurning() const { return m_motion != Motion::Still; }
    /** The wipe's last step shown (-1 before the first). */
    int wipeStep() const { return m_step; }
    double curlProgress() const { return m_progress; }

Q_SIGNALS:
    void finished();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Motion { Still, Wipe, Curl };
    void nextWipeStep();

    QImage m_oldPage;
    QImage m_newPage;
    Motion m_motion = Motion::Still;
    int m_fullWidth = 0;
    int m_step = -1;
    double m_progress = 0;
    bool m_forward = true;
    bool m_finished = false;
    QElapsedTimer m_clock;
    QTimer m_wipeTimer;
    QVariantAnimation m_curl;
};
