// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>


#include "navigation/pagenumbertext.h"
#include "page/ui/pagearea.h"
#include "page/ui/pagedisplay.h"
#include "page/ui/pagesurface.h"
#include "page/windowsizing.h"
#include "platform/fileassociations.h"
#include "shell/startupchoice.h"
#include "shell/ui/pageobjectactions.h"

namespace {

QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}

} // namespace

MainWindow::MainWindow(const QString &argument, QWidget *parent)
    : QMainWindow(parent),
      m_argument(argument),
      m_dialogs(this),
      m_controller(m_dialogs),
      m_pageArea(new PageAreaView(this)),
      m_display(std::make_unique<PageDisplay>(m_controller.scene(), *m_pageArea, m_dialogs))
{
    m_controller.setPageHost(m_display.get());
    m_launcher.setMessageService(m_messages);
    setUpWindow();
}

MainWindow::~MainWindow() = default;

void MainWindow::setMessageService(MessageService *messages)
{
    m_messages = messages ? messages : &m_dialogs;
    m_controller.setMessageService(*m_messages);
    m_display->setMessageService(*m_messages);
    m_objectActions->setMessageService(*m_messages);
    m_launcher.setMessageService(m_messages);
}

void MainWindow::setUpWindow()
{
    setWindowTitle(QStringLiteral("Mavo Album"));
    setWindowIcon(QIcon(FileAssociations::iconResource()));
    createActions();
    createMenusAndToolbar();
    createObjectActions();
    setCentralWidget(m_pageArea);
    m_pageArea->setMinimumSize(100, 100);
    connect(m_pageArea, &PageAreaView::surfaceResized, this, &MainWindow::onSurfaceResized);
    // On the last page the edge and the right tenth still ask for the next
    // page, so the reader hears and reads that there is none.
    connect(m_pageArea, &PageAreaView::rightEdgeClicked, this, [this] { loadPageByCode(PageCode::Next); });
    connect(m_pageArea->surface(), &PageSurface::bindingClicked, m_previousPageAction, &QAction::trigger);
    connect(m_pageArea->surface(), &PageSurface::rightTenthReleased, this, [this] { loadPageByCode(PageCode::Next); });
    connect(m_pageArea->surface(), &PageSurface::surfacePressed, this,
            [this] { m_display->controls().clearCurrentObject(); });
    // The page takes the focus (a click, Tab), so the page-number box does not keep it.
    m_pageArea->surface()->setFocusPolicy(Qt::StrongFocus);
    qApp->installEventFilter(this);

    connect(&m_controller, &ViewerController::pageNumberChanged, this, &MainWindow::onPageNumberChanged);
    connect(&m_controller, &ViewerController::pageOpened, this, &MainWindow::pageOpened);
    connect(&m_controller, &ViewerController::captionChanged, this, &MainWindow::updateCaptionDisplay);
    connect(&m_controller, &ViewerController::albumDisplayNeeded, this, &MainWindow::onAlbumDisplayNeeded);
    connect(&m_controller, &ViewerController::closeRequested, this, &QWidget::close);
}

void MainWindow::createActions()
{
    auto make = [this](const QString &text, const QKeySequence &key, auto slot) {
        auto *action = new QAction(text, this);
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_openAlbumAction = make(tr("&Open Album..."), QKeySequence::Open, &MainWindow::chooseAndOpenAlbum);
    // Ctrl+Q on every desktop (the platform's Quit binding is empty on some).
    m_exitAction = make(tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q), &QWidget::close);
    m_coverPageAction = make(tr("Go to &cover page"), QKeySequence(), [this] { loadPageByCode(PageCode::Cover); });
    m_previousPageAction = make(tr("Go to &previous page"), QKeySequence(), [this] { loadPageByCode(PageCode::Previous); });
    m_nextPageAction = make(tr("Go to &next page"), QKeySequence(), [this] { loadPageByCode(PageCode::Next); });
    m_backPageAction = make(tr("Go &back"), QKeySequence(Qt::ALT | Qt::Key_Backspace), [this] { loadPageByCode(PageCode::Back); });
    m_chapterStartAction = make(tr("Start of c&hapter"), QKeySequence(), [this] { loadPageByCode(PageCode::ChapterStart); });
    m_nextChapterAction = make(tr("Next ch&apter"), QKeySequence(), [this] { loadPageByCode(PageCode::NextChapter); });
    m_lastPageAction = make(tr("&End of album"), QKeySequence(), [this] { loadPageByCode(PageCode::EndOfAlbum); });
    for (int n = 1; n <= RecentList::MenuEntries; ++n) {
        auto *item = new QAction(this);
        connect(item, &QAction::triggered, this, [this, n] { m_controller.openRecentAlbum(n); });
        m_recentActions.append(item);
    }
}

void MainWindow::createMenusAndToolbar()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(m_openAlbumAction);
    m_recentSeparator = file->addSeparator();
    for (QAction *item : std::as_const(m_recentActions))
        file->addAction(item);
    file->addSeparator();
    file->addAction(m_exitAction);
    connect(file, &QMenu::aboutToShow, this, &MainWindow::onFileMenuAboutToShow);

    QMenu *page = menuBar()->addMenu(tr("&Page"));
    for (QAction *a : {m_coverPageAction, m_previousPageAction, m_nextPageAction, m_backPageAction})
        page->addAction(a);
    page->addSeparator();
    for (QAction *a : {m_chapterStartAction, m_nextChapterAction, m_lastPageAction})
        page->addAction(a);
    page->addSeparator();
    m_gotoMenu = page->addMenu(tr("&Go to page"));
    connect(m_gotoMenu, &QMenu::aboutToShow, this, [this] { addPageItemsToMenu(m_gotoMenu); });

    QToolBar *bar = addToolBar(tr("Main"));
    bar->setObjectName(QStringLiteral("tbrMain"));
    bar->setMovable(false);
    bar->addAction(m_openAlbumAction);
    bar->addSeparator();
    bar->addAction(m_coverPageAction);
    bar->addAction(m_previousPageAction);
    m_pageNumberEdit = new QLineEdit(QStringLiteral("Cover"), bar);
    m_pageNumberEdit->setFixedWidth(55);
    connect(m_pageNumberEdit, &QLineEdit::returnPressed, this, &MainWindow::onPageNumberEntered);
    bar->addWidget(m_pageNumberEdit);
    bar->addAction(m_nextPageAction);

    m_otherLabel = new QLabel(this);
    statusBar()->addWidget(m_otherLabel, 1);
    m_pageSizeLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_pageSizeLabel);
}

void MainWindow::start()
{
    show();
    QTimer::singleShot(0, this, &MainWindow::onShown);
}

void MainWindow::onShown()
{
    if (m_shown)
        return;
    m_shown = true;
    m_controller.readSettings(screenSize());
    restoreState(m_controller.settingsStore().readToolbarState());
    const Settings &settings = m_controller.settings();
    const QRect placed = settings.mainWindow.bounds;
    setApplicationSize(placed.left(), placed.top(), settings.mainWindow.maximised, placed.height(), placed.width());
    m_controller.registerFileTypesOnFirstRun(m_argument);

    const StartupChoice choice = m_controller.openStartupAlbum(m_argument);
    if (choice.action == StartupChoice::Action::ShowShelf)
        showShelfUntilAlbumOrExit();
    while (m_controller.albumChoiceNeeded(choice))
        showShelfUntilAlbumOrExit();
    m_controller.startIdleLoop();
    m_pageArea->surface()->setFocus(Qt::OtherFocusReason);
    Q_EMIT startupFinished();
}

void MainWindow::setApplicationSize(int left, int top, bool maximised, int height, int width)
{
    WindowSizingState state;
    state.screen = QRect(QPoint(0, 0), screenSize());
    state.bounds = geometry();
    state.maximised = isMaximized();
    const WindowPlacementChange change = ::placeApplicationWindow(state, left, top, maximised, width, height);
    if (change.restore)
        showNormal();
    if (change.bounds)
        setGeometry(*change.bounds);
    if (change.maximise)
        showMaximized();
}

void MainWindow::onFileMenuAboutToShow()
{
    bool any = false;
    for (int n = 1; n <= RecentList::MenuEntries; ++n) {
        const QString path = m_controller.recentAlbum(n);
        QAction *item = m_recentActions.at(n - 1);
        item->setToolTip(path);
        item->setData(path);
        item->setText(QFileInfo(path).fileName());
        item->setVisible(!path.isEmpty());
        any = any || !path.isEmpty();
    }
    m_recentSeparator->setVisible(any);
}

bool MainWindow::showShelfUntilAlbumOrExit()
{
    // Until the album shelf exists, the Open dialog stands in for it.
    for (;;) {
        if (chooseAndOpenAlbum())
            return true;
        if (m_messages->ask(MessageKind::Confirmation, QStringLiteral("Are you sure you want to close Mavo Album?"))) {
            m_controller.requestExit();
            return false;
        }
    }
}

bool MainWindow::chooseAndOpenAlbum()
{
    const QString start = m_controller.albumChoiceFolder();
    const QString chosen = m_albumChooser ? m_albumChooser(start) : QFileDialog::getOpenFileName(
        this, QStringLiteral("Please select an album file to open"), start,
        QStringLiteral("All Album Files (*.alb *.alp *.ALB *.ALP);;Compiled Albums (*.alb *.ALB);;"
                       "Self-extracting Albums (*.exe *.EXE);;Album Projects (*.alp *.ALP)"));
    return m_controller.openChosenAlbum(chosen);
}

void MainWindow::onAlbumDisplayNeeded(const QSize &requestedSize)
{
    addResizeBlock();
    applyLinkOptions();
    m_display->albumChanged();
    updateAlbumDisplaySize(requestedSize);
    removeResizeBlock(false);
}

void MainWindow::createObjectActions()
{
    m_objectActions = std::make_unique<PageObjectActions>(m_display->controls(), m_controller.session().document().record(),
                                                          m_launcher, *m_messages);
    connect(m_objectActions.get(), &PageObjectActions::pageCodeRequested, &m_controller,
            &ViewerController::loadPageByCode);
    connect(m_objectActions.get(), &PageObjectActions::albumLoadRequested, &m_controller,
            &ViewerController::requestAlbumLoad);
    connect(m_objectActions.get(), &PageObjectActions::viewerFunctionRequested, this, [this](ViewerFunction function) {
        if (function == ViewerFunction::Exit)
            QTimer::singleShot(0, this, &QWidget::close); // after the click has been handled
    });
    connect(&m_controller, &ViewerController::mediaActivationRequested, m_objectActions.get(),
            [this] { m_objectActions->activateMediaObjects(true); });

    m_mediaToolBar = addToolBar(tr("Multimedia"));
    m_mediaToolBar->setObjectName(QStringLiteral("tbrMM"));
    m_mediaToolBar->addActions(m_objectActions->media().actions());
    connect(&m_objectActions->media(), &PageMediaControl::mediaOnPageChanged, this, &MainWindow::updateToolbars);
    updateToolbars();
}

void MainWindow::applyLinkOptions()
{
    LinkOptions options;
    options.applicationLoadWarning = m_controller.settings().applicationLoadWarning;
    options.alwaysShowVideosInOwnWindow = m_controller.settings().alwaysShowVideosInOwnWindow;
    options.programPath = QCoreApplication::applicationFilePath();
    options.availableFeatures = unsigned(ViewerFeature::Exit) | unsigned(ViewerFeature::MediaPlayback);
    m_objectActions->setOptions(options);
}

void MainWindow::updateToolbars()
{
    const bool media = m_objectActions->media().mediaOnPage();
    const bool hidden = m_controller.session().isAlbumOpen() && m_controller.session().document().record().hideToolbar;
    m_mediaToolBar->setVisible(media && !hidden);
}

void MainWindow::onPageNumberChanged(int pageIndex)
{
    m_pageNumberEdit->setText(PageNumberText::boxText(pageIndex));
    const int last = navigator().lastIndex();
    m_previousPageAction->setEnabled(pageIndex > 0);
    m_coverPageAction->setEnabled(pageIndex > 0);
    m_nextPageAction->setEnabled(pageIndex < last);
    m_pageArea->surface()->setBindingLinked(pageIndex > 0);
    m_pageArea->setNextPageLinked(m_nextPageAction->isEnabled());
    updateCaptionDisplay();
    updateToolbars();
}

void MainWindow::updateCaptionDisplay()
{
    setWindowTitle(m_controller.windowCaption());
    m_otherLabel->setText(m_controller.pageStatusText());
}

void MainWindow::onPageNumberEntered()
{
    const int number = PageNumberText::parseBoxText(m_pageNumberEdit->text());
    if (number < 0) {
        m_messages->information(QStringLiteral("You have not entered a valid page number!"));
    } else if (m_controller.session().isAlbumOpen()) {
        m_controller.openPageNow(std::min(number, navigator().lastIndex()));
    }
    m_pageNumberEdit->setText(PageNumberText::boxText(navigator().currentPage()));
    m_pageArea->surface()->setFocus(Qt::OtherFocusReason);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The window sees keys before its controls, so the page keys work
    // whichever control has the focus (the page-number box included).
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this && pageKeyHandled(static_cast<QKeyEvent *>(event), event->type() == QEvent::KeyPress))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::pageKeyHandled(QKeyEvent *event, bool act)
{
    if (!m_controller.session().isAlbumOpen())
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    if (modifiers != Qt::NoModifier && !ctrl)
        return false; // Alt, Shift and the like belong to menus and controls
    // Space and Backspace are text in the page-number box.
    const bool typing = qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr;
    std::function<void()> action;
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        action = [this, ctrl] { loadPageByCode(ctrl ? PageCode::ChapterStart : PageCode::Previous); };
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        action = [this, ctrl] { loadPageByCode(ctrl ? PageCode::NextChapter : PageCode::Next); };
        break;
    case Qt::Key_End:
        action = [this] {
            if (navigator().currentPage() < navigator().lastIndex())
                m_controller.openPageNow(navigator().lastIndex());
            onPageNumberChanged(navigator().currentPage());
        };
        break;
    case Qt::Key_Home:
        action = [this] {
            m_controller.openPageNow(0);
            onPageNumberChanged(navigator().currentPage());
        };
        break;
    case Qt::Key_Space:
        if (ctrl || typing)
            return false;
        action = [this] { loadPageByCode(PageCode::Next); };
        break;
    case Qt::Key_Backspace:
        if (ctrl || typing)
            return false;
        action = [this] { loadPageByCode(PageCode::Previous); };
        break;
    default:
        return false;
    }
    event->accept();
    if (act)
        action();
    return true;
}

void MainWindow::updateAlbumDisplaySize(const QSize &requested)
{
    WindowSizingState state;
    state.screen = QRect(QPoint(0, 0), screenSize());
    state.bounds = geometry();
    state.maximised = isMaximized();
    state.fullScreen = isFullScreen();
    state.pageAreaSize = m_pageArea->size();
    const AlbumDisplaySizeDecision decision = ::updateAlbumDisplaySize(state, requested, true);
    switch (decision.action) {
    case AlbumDisplaySizeDecision::Action::Maximise:
        showMaximized();
        break;
    case AlbumDisplaySizeDecision::Action::Place:
        if (decision.placement.restore)
            showNormal();
        if (decision.placement.bounds)
            setGeometry(*decision.placement.bounds);
        if (decision.placement.maximise)
            showMaximized();
        break;
    default: // full screen arrives with the viewing modes
        break;
    }
}

void MainWindow::removeResizeBlock(bool updatePage)
{
    if (m_resizeBlocks > 0 && --m_resizeBlocks == 0 && m_resizePending && updatePage) {
        m_resizePending = false;
        m_controller.reloadCurrentPage();
    }
}

void MainWindow::addPageItemsToMenu(QMenu *menu)
{
    menu->clear();
    if (!m_controller.session().isAlbumOpen())
        return;
    const PageList &pages = m_controller.session().document().pages();
    for (int i = 0; i < pages.lineCount(); ++i) {
        const bool chapter = pages.startsChapter(i);
        if (!chapter && !m_controller.settings().showAllPages)
            continue;
        QString title = pages.displayName(i, false, false);
        if (!chapter)
            title = QString(6, u' ') + QChar(0xB7) + u' ' + title;
        QAction *item = menu->addAction(title);
        item->setCheckable(true);
        item->setChecked(i == navigator().currentPage());
        connect(item, &QAction::triggered, this, [this, i] { m_controller.openPageNow(i); });
    }
}

void MainWindow::onSurfaceResized()
{
    const QSize panel = m_pageArea->layout().pageArea.size();
    if (!panel.isEmpty())
        m_pageSizeLabel->setText(QStringLiteral(" Page Size: %1 x %2 - Ratio: %3%")
                                 .arg(panel.width())
                                 .arg(panel.height())
                                 .arg(m_pageArea->height() * 100 / std::max(1, m_pageArea->width())));
    // A new size lays the page out again from its stored geometry.
    if (!m_controller.isReady() || navigator().pageBeingOpened() >= 0 || !m_controller.session().isAlbumOpen())
        return;
    if (m_resizeBlocks > 0) {
        m_resizePending = true;
        return;
    }
    if (m_pageOpenPending)
        return;
    m_pageOpenPending = true;
    QTimer::singleShot(0, this, [this] {
        m_pageOpenPending = false;
        m_controller.reloadCurrentPage();
    });
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange)
        m_controller.setWindowActive(isActiveWindow() || QApplication::activeWindow() == nullptr);
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        m_controller.closeAlbum(); // FormCloseQuery: always allows closing
        if (m_shown)
            m_controller.shutDown(WindowPlacement{normalGeometry(), isMaximized()}, isFullScreen(), saveState());
    }
    event->accept();
}
