// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QStringList>

#include "storage/filereference.h"
#include "thumbnails/imageindex.h"

class MessageService;
class QAction;
class QLabel;
class QMenu;
class QFileSystemModel;
class QSplitter;
class QTreeView;
class ThumbnailGridView;

/**
 * The "Image Index" window: every picture of the album in a thumbnail grid,
 * beside the main window. A picture's page can be opened, a picture
 * previewed, and the display style chosen. The window changes no album
 * file; it asks its owner for everything beyond itself through signals.
 */
class ImageIndexWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit ImageIndexWindow(MessageService *messages, QWidget *parent = nullptr);

    ThumbnailGridView *grid() const { return m_grid; }

    /** Shows the album's index (AddImagesToThumbList); the status line counts the pictures. */
    void showAlbumIndex(const ImageIndex &index, const FileResolver &resolver);
    /** Shows the pictures of a folder instead (AddFolderToThumbList); false when the folder is missing. */
    bool showFolder(const QString &folder, bool showErrors);
    /** The display mode: 0 file names, 1 small thumbnails, 2 thumbnails, 3 images (ThumbWinFileDisplay). */
    void setDisplayMode(int mode);
    int displayMode() const { return m_displayMode; }
    /** Offers the e-mail command (the album allows exporting its pictures and sharing exists). */
    void setEmailAvailable(bool on);
    /**
     * Restores a stored rectangle: maximised for a width of -1, otherwise the
     * size only when above 150, the top only below 550 and the left only below 750.
     */
    void restoreStoredGeometry(int left, int top, int width, int height);
    /** The rectangle to store: width -1 when maximised. */
    QRect storedGeometry() const;
    /**
     * Places this window at the screen's left with the full height, keeping
     * its width between 15 % and 60 % of the screen (else a third), and
     * returns the rectangle left for the main window beside it.
     */
    QRect alignBeside(const QRect &screen);
    /**
     * Width of the folder pane, where the reader may browse the pictures of
     * any folder; -1 hides it (ThumbscanFolderWidth).
     */
    void setFolderPaneWidth(int width);
    int folderPaneWidth() const;
    /** The folder the pane starts in (ThumbViewCurrDir). */
    void setFolderPaneFolder(const QString &folder);
    /** The status line's text. */
    QString statusText() const;

Q_SIGNALS:
    /** Open this page of the album (0-based page index), without transition. */
    void pageRequested(int page);
    /** Show this picture in the image window. */
    void previewRequested(const QString &file);
    /** E-mail these files. */
    void emailRequested(const QStringList &files);
    /** The index is stale: rebuild it and call showAlbumIndex again (F5). */
    void refreshRequested();
    void displayModeChanged(int mode);
    /** Place the main window here (after the window aligned itself). */
    void alignRequested();
    void helpRequested(const QString &topic);
    /** The reader chose a folder in the folder pane. */
    void folderChosen(const QString &folder);
    /** The window is closing; storedGeometry() holds its rectangle. */
    void closing();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void updateButtons();
    void goToPage();
    void preview();
    void email();
    void itemClicked();

    MessageService *m_messages;
    ThumbnailGridView *m_grid;
    QSplitter *m_splitter;
    QTreeView *m_folders;
    QFileSystemModel *m_folderModel;
    QAction *m_folderPane;
    QAction *m_albumImages;
    QLabel *m_status;
    QMenu *m_popup;
    QAction *m_align;
    QAction *m_preview;
    QAction *m_goToPage;
    QAction *m_email;
    QAction *m_help;
    QAction *m_close;
    QList<QAction *> m_displayActions;
    ImageIndex m_index;
    FileResolver m_resolver;
    QString m_shownFolder;
    bool m_folderMode = false;
    int m_displayMode = 2;
};
