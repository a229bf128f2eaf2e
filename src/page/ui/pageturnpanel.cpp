// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/pageturnpanel.h"

#include <QChildEvent>
#include <QPainter>

#include "page/pageturnframes.h"

PageTurnPanel::PageTurnPanel(const QImage &oldPage, QWidget *surface) : QWidget(surface), m_oldPage(oldPage)
{
    setObjectName(QStringLiteral("pageTurnPanel"));
    // The panel paints its whole area, so Qt skips clearing the area behind it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The panel stays hidden until showSnapshot or a motion starts.
    hide();
    setGeometry(QRect(QPoint(0, 0), surface->size()));
    // The wipe narrows the widget, so the starting width is kept here for painting and for
    // computing step widths.
    m_fullWidth = width();
    // Controls of the new page are added to the surface while the picture is up.
    surface->installEventFilter(this);
    m_wipeTimer.setSingleShot(true);
    // A precise timer keeps the wipe steps close to their deadlines.
    m_wipeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_wipeTimer, &QTimer::timeout, this, &PageTurnPanel::nextWipeStep);
    m_curl.setStartValue(0.0);
    m_curl.setEndValue(1.0);
    m_curl.setDuration(PageTurnFrames::CurlMilliseconds);
    m_curl.setEasingCurve(QEasingCurve::InOutSine);
    connect(&m_curl, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // The eased value runs from 0 to 1 over the curl's duration, and each change repaints the
        // panel.
        m_progress = value.toDouble();
        update();
    });
    // When the curl reaches its end value, the panel removes itself.
    connect(&m_curl, &QVariantAnimation::finished, this, &PageTurnPanel::finish);
}

void PageTurnPanel::showSnapshot()
{
    show();
    raise();
}

void PageTurnPanel::bringToFront()
{
    // A hidden panel is not raised, so a finished or unshown panel never comes back into view.
    if (!isHidden())
        raise();
}

bool PageTurnPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Each widget added to the surface while the picture is up would stack above the panel, so the
    // panel raises itself again.
    if (watched == parent() && !isHidden()
        && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)) {
        const auto *child = static_cast<QChildEvent *>(event)->child();
        if (child != this && child->isWidgetType())
            raise();
    }
    // The event goes on unchanged; the filter only watches it.
    return QWidget::eventFilter(watched, event);
}

void PageTurnPanel::startWipe()
{
    m_motion = Motion::Wipe;
    showSnapshot();
    // The clock starts together with the first timer, so each deadline is measured from the start
    // of the wipe.
    m_clock.start();
    m_wipeTimer.start(PageTurnFrames::WipeStepMilliseconds);
}

void PageTurnPanel::nextWipeStep()
{
    // Deadlines count from the start, so a late step does not delay the ones after it.
    ++m_step;
    // Each step sets the panel to the width that wipeWidth gives for that step, measured against
    // the full width.
    resize(PageTurnFrames::wipeWidth(m_fullWidth, m_step), height());
    update();
    // The last step finishes the wipe, which hides the panel and deletes it.
    if (m_step >= PageTurnFrames::WipeSteps - 1) {
        finish();
        return;
    }
    if (m_step == PageTurnFrames::WipeSteps - 2) {
        // The last step follows the 17% step at once.
        m_wipeTimer.start(0);
        return;
    }
    // Step s runs at about (s+1) steps from the start. If step 0 fires 1.3 steps in, the timer for
    // step 1 waits only 0.7 steps. A step already past its deadline runs at once.
    const qint64 deadline = qint64(m_step + 2) * PageTurnFrames::WipeStepMilliseconds;
    m_wipeTimer.start(int(std::max<qint64>(0, deadline - m_clock.elapsed())));
}

void PageTurnPanel::startCurl(const QImage &newPage, bool forward)
{
    m_motion = Motion::Curl;
    // The new page is scaled to the old picture's size so both frames of the curl match; a picture
    // of the same size is used as it is.
    m_newPage = newPage.size() == m_oldPage.size() ? newPage : newPage.scaled(m_oldPage.size());
    m_forward = forward;
    m_progress = 0;
    showSnapshot();
    m_curl.start();
}

void PageTurnPanel::finish()
{
    // finish can be reached from the curl's end, from the wipe's last step or from the turner; any
    // call after the first returns at once.
    if (m_finished)
        return;
    m_finished = true;
    m_wipeTimer.stop();
    m_curl.stop();
    // The filter is removed so controls added later no longer raise a panel that is going away.
    if (parent())
        parent()->removeEventFilter(this);
    hide();
    Q_EMIT finished();
    // Deletion is deferred, so callers higher on the stack can still touch the panel during this
    // event.
    deleteLater();
}

void PageTurnPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The still and wipe states share the wipe painting; before a wipe starts, width() still
    // equals the full width.
    if (m_motion == Motion::Curl)
        PageTurnFrames::paintCurlFrame(painter, m_oldPage, m_newPage, m_progress, m_forward);
    else
        PageTurnFrames::paintWipePanel(painter, m_oldPage, width(), m_fullWidth);
}
