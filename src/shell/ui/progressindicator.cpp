// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ui/progressindicator.h"

#include <QAction>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "shell/progressdisplay.h"

// Parented to the toolbar, so it is deleted with it. The separator, picture and bar are added as
// toolbar actions in that order at the toolbar's end, and the first update() makes their
// visibility match the display's state before any change signal arrives.
ProgressIndicator::ProgressIndicator(ProgressDisplay &display, QToolBar *toolBar, QWidget *window)
    : QObject(toolBar)
    , m_display(display)
    , m_toolBar(toolBar)
    , m_owner(window)
{
    m_separator = toolBar->addSeparator();
    m_icon = new QLabel(toolBar);
    m_icon->setObjectName(QStringLiteral("imgProgress"));
    m_iconAction = toolBar->addWidget(m_icon);
    m_bar = new QProgressBar(toolBar);
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->setFixedWidth(100);
    m_barAction = toolBar->addWidget(m_bar);
    setLargeIcons(false);
    // The display leaves the bar out while the toolbar sits at the window's left.
    const auto followArea = [this] {
        auto *mainWindow = qobject_cast<QMainWindow *>(m_owner);
        m_display.setToolbarOnLeft(mainWindow && mainWindow->toolBarArea(m_toolBar) == Qt::LeftToolBarArea);
    };
    followArea();
    connect(toolBar, &QToolBar::orientationChanged, this, followArea);
    connect(&display, &ProgressDisplay::changed, this, &ProgressIndicator::update);
    update();
}

void ProgressIndicator::setLargeIcons(bool large)
{
    // The side picks both the resource folder and the pixel size, e.g. large gives
    // ":/toolbar/24/progress.svg" drawn at 24 × 24 times the device pixel ratio; the bar's height
    // follows, 16 or 12.
    const int side = large ? 24 : 16;
    m_icon->setPixmap(QIcon(QStringLiteral(":/toolbar/%1/progress.svg").arg(side))
                          .pixmap(QSize(side, side), m_icon->devicePixelRatioF()));
    m_bar->setFixedHeight(large ? 16 : 12);
}

void ProgressIndicator::update()
{
    const ProgressDisplay::State &state = m_display.state();
    const bool barShown = state.barVisible;
    // Read before the setVisible calls below, so it holds the old state and the comparison further
    // down can see a change.
    const bool wasShown = m_barAction->isVisible();
    m_separator->setVisible(barShown);
    m_iconAction->setVisible(barShown);
    m_barAction->setVisible(barShown);
    m_bar->setValue(state.percent);
    if (barShown != wasShown && m_toolBar->layout()) {
        // The bar takes its place now, not when the event loop next lays the toolbar out.
        m_toolBar->layout()->activate();
    }
    // The timer starts only when the bar goes from hidden to shown, so it measures how long the
    // bar has been shown without a break.
    if (barShown && !wasShown)
        m_shownFor.start();

    if (state.windowVisible) {
        // The window is made once and then reused; QPointer turns null if the dialog is deleted
        // elsewhere, and the next visible state then makes a new one.
        if (!m_window) {
            m_window = new QDialog(m_owner, Qt::Dialog | Qt::WindowTitleHint);
            m_window->setObjectName(QStringLiteral("dlgProgress"));
            m_window->setModal(false);
            // The title is copied from the owner only when the window is made.
            m_window->setWindowTitle(m_owner ? m_owner->windowTitle() : QString());
            auto *layout = new QVBoxLayout(m_window);
            m_windowText = new QLabel(m_window);
            m_windowBar = new QProgressBar(m_window);
            m_windowBar->setRange(0, 100);
            m_windowBar->setMinimumWidth(260);
            layout->addWidget(m_windowText);
            layout->addWidget(m_windowBar);
        }
        m_windowText->setText(state.message);
        m_windowBar->setValue(state.percent);
        if (!m_window->isVisible())
            m_window->show();
        // The reader chose to watch the work: the window is painted at once.
        m_window->repaint();
    } else if (m_window) {
        // Hidden, not deleted, so the next visible state reuses it.
        m_window->hide();
    }

    // Work that goes on for a while keeps the event loop waiting: paint the bar now.
    if (barShown && m_shownFor.isValid() && m_shownFor.elapsed() >= ImmediatePaintAfterMs && m_toolBar->isVisible())
        m_toolBar->repaint();
    // Invalidated while hidden so the next showing restarts the delay: shown at 0 ms, an update at
    // 100 ms paints nothing extra, one at 200 ms repaints the toolbar.
    if (!barShown)
        m_shownFor.invalidate();
}
