// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "page/albumfonts.h"
#include "storage/albumdocument.h"
#include "storage/extractedalbum.h"

class MessageService;

/**
 * Opening and closing albums: the one path through which the command line,
 * the Open dialog, the recent list and links to other albums open an album,
 * and the album-wide state that goes with it (the open album, the last
 * opened album, the unpacked package). Widget-free, so the headless commands open
 * albums exactly as the window does.
 */
class AlbumSession
{
public:
    explicit AlbumSession(MessageService &messages) : m_messages(&messages) {}
    void setMessageService(MessageService &messages) { m_messages = &messages; }

    /** What opening starts from (user settings); the stored page-turn settings are kept up to date here. */
    void setOpenDefaults(const AlbumOpenDefaults &defaults) { m_defaults = defaults; }
    const AlbumOpenDefaults &openDefaults() const { return m_defaults; }

    /**
     * Opens a project file (".alp") or a package (".alb", ".exe"). False when
     * opening failed; a package without an album file answers true and opens
     * nothing (see isAlbumOpen()) (OpenAlbumFile).
     */
    bool openAlbumFile(const QString &path) { return openAlbumFile(path, {}); }
    /**
     * As above, but first checks the new file (it exists and is an album
     * file; a package is unpacked) and runs @p closeCurrent only when it is
     * one, so a wrong choice leaves the album on display open (OpenAlbumFile).
     */
    bool openAlbumFile(const QString &path, const std::function<void()> &closeCurrent);
    /** Closes the open album and removes what was unpacked for it (always succeeds) (CloseAlbum). */
    bool closeAlbum();

    /**
     * The viewer's own name and the name a self-extracting album starts
     * ("MavoView.exe"). Recorded only: no album opened here is a
     * self-extracted one, so neither decides what closing deletes.
     */
    void setExecutableNames(const QString &runningExecutable, const QString &applicationExeName);
    /** The folder the open package was unpacked into; empty for a project album (ExtractedFolder). */
    QString extractedFolder() const;
    QStringList extractedFiles() const;

    /** Whether album fonts are installed while an album is open (off in headless runs). */
    void setInstallFonts(bool install) { m_installFonts = install; }

    const AlbumDocument &document() const { return m_document; }
    bool isAlbumOpen() const { return m_document.isOpen(); }
    QString albumFileName() const { return m_document.isOpen() ? m_document.record().albumFileName : QString(); }

    /** The album opened last, as an absolute path (a package's own path for a package). */
    QString lastOpenedAlbum() const { return m_lastOpenedAlbum; }
    void setLastOpenedAlbum(const QString &path) { m_lastOpenedAlbum = path; }

    /** Whether @p path names a project file rather than a package. */
    static bool isProjectFile(const QString &path);

private:
    bool openProject(const QString &path, bool compiled);
    void disposeUnpackedFiles();

    MessageService *m_messages;
    AlbumOpenDefaults m_defaults;
    AlbumDocument m_document;
    AlbumFonts m_fonts;
    std::unique_ptr<ExtractedAlbum> m_extracted;
    QString m_runningExecutable;
    QString m_applicationExeName = QStringLiteral("MavoView.exe");
    QString m_lastOpenedAlbum;
    bool m_installFonts = true;
};
