// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QMainWindow>
#include <QVector>

#include "platform/folders.h"
#include "shell/albumsession.h"
#include "shell/branding.h"
#include "shell/dialogmessageservice.h"

class QAction;
class QLabel;

/**
 * The viewer's main window: owns the application-wide state (the album
 * session, the pending requests) and runs start-up and shutdown. The work
 * itself is done by the album session and the page surface.
 */
class TFrmmain : public QMainWindow
{
    Q_OBJECT
public:
    /** @p argument is the first command-line argument, if any. */
    explicit TFrmmain(const QString &argument, QWidget *parent = nullptr);
    ~TFrmmain() override;

    /** Shows the window and runs the start-up sequence once it is on screen. */
    void start();

    AlbumSession &session() { return m_session; }
    /** Replaces the message boxes (tests and headless runs). */
    void setMessageService(MessageService *messages);
    MessageService &messages() { return *m_messages; }

    bool isReady() const { return m_ready; }
    bool exitRequested() const { return m_exitRequested; }

Q_SIGNALS:
    /** The start-up sequence has finished. */
    void startupFinished();
    void albumOpened();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormCloseQuery();
    void FormClose();

    void createActions();
    void createMenus();
    void mnuFileClick();
    void RecentClick(int n);
    void actOpenAlbumExecute();
    /** Stand-in for the album shelf: asks for an album until one opens or the reader leaves. */
    bool ShowShelfUntilAlbumOrExit();
    bool chooseAndOpenAlbum();
    bool OpenAlbumFile(const QString &path);
    void deleteDelListBeside(const QString &path);
    void registerFileTypesOnFirstRun();
    void updateCaption();

    QString m_argument;
    AppFolders m_folders;
    Branding m_branding;
    DialogMessageService m_dialogs;
    MessageService *m_messages = &m_dialogs;
    AlbumSession m_session;
    QLockFile m_mutex;

    bool m_ready = false;
    bool m_exitRequested = false;
    bool m_shown = false;
    bool m_closed = false;
    QString m_currentAlbumFolder;

    QAction *actOpenAlbum = nullptr;
    QAction *actExit = nullptr;
    QVector<QAction *> m_recentActions;
    QAction *m_recentSeparator = nullptr;
    QLabel *m_pagePlaceholder = nullptr;
};
