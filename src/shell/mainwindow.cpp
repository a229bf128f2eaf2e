// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include "shell/startupchoice.h"

namespace {

QString lockFilePath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return (runtime.isEmpty() ? QDir::tempPath() : runtime) + QStringLiteral("/MavoView_Mutex.lock");
}

} // namespace

TFrmmain::TFrmmain(const QString &argument, QWidget *parent)
    : QMainWindow(parent), m_argument(argument), m_dialogs(this), m_session(m_dialogs), m_mutex(lockFilePath())
{
    setWindowTitle(QStringLiteral("Mavo Album"));
    FormCreate();
}

TFrmmain::~TFrmmain() = default;

void TFrmmain::setMessageService(MessageService *messages)
{
    m_messages = messages ? messages : &m_dialogs;
    m_session.setMessageService(*m_messages);
}

void TFrmmain::FormCreate()
{
    m_branding = Branding::read(m_folders.applicationFolder());
    createActions();
    createMenus();
    m_pagePlaceholder = new QLabel(this);
    m_pagePlaceholder->setAlignment(Qt::AlignCenter);
    m_pagePlaceholder->setAutoFillBackground(true);
    setCentralWidget(m_pagePlaceholder);
    statusBar();
    // Held for the life of the process; a second viewer is not refused.
    m_mutex.setStaleLockTime(0);
    m_mutex.tryLock(0);
}

void TFrmmain::createActions()
{
    actOpenAlbum = new QAction(tr("&Open Album..."), this);
    actOpenAlbum->setShortcut(QKeySequence::Open);
    connect(actOpenAlbum, &QAction::triggered, this, &TFrmmain::actOpenAlbumExecute);
    actExit = new QAction(tr("E&xit"), this);
    connect(actExit, &QAction::triggered, this, &QWidget::close);
    for (int n = 1; n <= RecentList::MenuEntries; ++n) {
        auto *item = new QAction(this);
        connect(item, &QAction::triggered, this, [this, n] { RecentClick(n); });
        m_recentActions.append(item);
    }
}

void TFrmmain::createMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(actOpenAlbum);
    m_recentSeparator = file->addSeparator();
    for (QAction *item : std::as_const(m_recentActions))
        file->addAction(item);
    file->addSeparator();
    file->addAction(actExit);
    connect(file, &QMenu::aboutToShow, this, &TFrmmain::mnuFileClick);
}

void TFrmmain::mnuFileClick()
{
    bool any = false;
    for (int n = 1; n <= RecentList::MenuEntries; ++n) {
        const QString path = m_session.recentList().getRecentListrecord(n);
        QAction *item = m_recentActions.at(n - 1);
        item->setToolTip(path);
        item->setData(path);
        item->setText(QFileInfo(path).fileName());
        item->setVisible(!path.isEmpty());
        any = any || !path.isEmpty();
    }
    m_recentSeparator->setVisible(any);
}

void TFrmmain::start()
{
    show();
    QTimer::singleShot(0, this, &TFrmmain::FormShow);
}

void TFrmmain::FormShow()
{
    if (m_shown)
        return;
    m_shown = true;
    m_ready = false;
    m_exitRequested = false;

    registerFileTypesOnFirstRun();

    const StartupChoice choice = StartupChoice::choose(m_argument, m_folders.applicationFolder(), 0,
                                                       m_session.lastOpenedAlbum(), true);
    switch (choice.action) {
    case StartupChoice::Action::ShowShelf:
        ShowShelfUntilAlbumOrExit();
        break;
    case StartupChoice::Action::OpenFile:
        OpenAlbumFile(choice.path);
        break;
    case StartupChoice::Action::OpenLastAlbum:
        if (!OpenAlbumFile(choice.path))
            m_session.setLastOpenedAlbum(QString());
        break;
    case StartupChoice::Action::Nothing:
        break;
    }
    if (!QFileInfo::exists(m_session.lastOpenedAlbum()))
        m_session.setLastOpenedAlbum(QString());
    if (!m_exitRequested && !choice.shelfSwitch) {
        while (!m_session.isAlbumOpen() && !m_exitRequested)
            ShowShelfUntilAlbumOrExit();
    }
    m_ready = true;
    if (m_exitRequested)
        QTimer::singleShot(0, this, &QWidget::close);
    Q_EMIT startupFinished();
}

void TFrmmain::registerFileTypesOnFirstRun()
{
    // Left to a later step together with the settings store: the version check decides.
}

bool TFrmmain::ShowShelfUntilAlbumOrExit()
{
    for (;;) {
        if (chooseAndOpenAlbum())
            return true;
        if (m_messages->ask(MessageKind::Confirmation, QStringLiteral("Are you sure you want to close Mavo Album?"))) {
            m_exitRequested = true;
            return false;
        }
    }
}

bool TFrmmain::chooseAndOpenAlbum()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Please select an album file to open"),
        m_currentAlbumFolder.isEmpty() ? m_folders.GetFolder(AppFolders::DefaultAlbums) : m_currentAlbumFolder,
        QStringLiteral("All Album Files (*.alb *.alp *.ALB *.ALP);;Compiled Albums (*.alb *.ALB);;"
                       "Self-extracting Albums (*.exe *.EXE);;Album Projects (*.alp *.ALP)"));
    if (path.isEmpty())
        return false;
    m_currentAlbumFolder = QFileInfo(path).absolutePath();
    deleteDelListBeside(path);
    if (!m_session.CloseAlbum())
        return false;
    const bool opened = OpenAlbumFile(path);
    m_session.recentList().addtorecentlist(path);
    return opened;
}

void TFrmmain::actOpenAlbumExecute()
{
    chooseAndOpenAlbum();
}

void TFrmmain::deleteDelListBeside(const QString &path)
{
    const QString delList = QFileInfo(path).absolutePath() + QStringLiteral("/del.lst");
    if (QFileInfo::exists(delList))
        QFile::remove(delList);
}

void TFrmmain::RecentClick(int n)
{
    const QString path = m_recentActions.at(n - 1)->data().toString();
    if (QFileInfo::exists(path)) {
        m_session.recentList().addtorecentlist(path);
        deleteDelListBeside(path);
        if (m_session.CloseAlbum())
            OpenAlbumFile(path);
    } else {
        m_messages->information(QStringLiteral("The file, ") + path + QStringLiteral(", cannot be located."));
        m_session.recentList().removefromrecentlist(path);
    }
}

bool TFrmmain::OpenAlbumFile(const QString &path)
{
    m_ready = false;
    const bool opened = m_session.OpenAlbumFile(path);
    m_ready = true;
    updateCaption();
    if (opened) {
        const AlbumRecord &r = m_session.document().record();
        QPalette p = m_pagePlaceholder->palette();
        p.setColor(QPalette::Window, r.bgColor.toQColor());
        m_pagePlaceholder->setPalette(p);
        m_pagePlaceholder->setText(r.name);
        Q_EMIT albumOpened();
    }
    return opened;
}

void TFrmmain::updateCaption()
{
    QString caption = m_branding.captionPrefix();
    if (m_session.isAlbumOpen())
        caption += m_session.document().record().name;
    else
        caption.chop(3);
    setWindowTitle(caption);
}

void TFrmmain::FormCloseQuery()
{
    m_session.CloseAlbum();
}

void TFrmmain::FormClose()
{
    m_ready = false;
}

void TFrmmain::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        FormCloseQuery();
        FormClose();
    }
    event->accept();
}
