// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QMainWindow>

#include <functional>

class ImageService;
class ImageView;
class MessageService;
class QAction;
class QMenu;
class QPrinter;
class QToolBar;

/** What the album and the reader's settings decide for an image window. */
struct ImageWindowOptions {
    QColor background = Qt::black;   ///< the album's ImageWinBGColor
    bool openMaximised = false;      ///< the album's AlbumImageWinFullScreen
    bool allowExport = true;         ///< the album's AlbumObjectExport: "Save Image", "Email Image"
    bool allowPrint = true;          ///< the album's AlbumObjectPrint: "Print Image", Ctrl+P
    bool showHelp = true;            ///< not the album's AlbumHideHelp
    bool fullSize = false;           ///< the reader's NewWinFullSize: pictures open at 100 %, not shrunk
};

/**
 * A window that shows one picture file on its own (TdlgNewWindow): zoom
 * steps, presets, a custom zoom and "Shrink to Fit" from its toolbar, its
 * pop-up menu and keys, scrolling by dragging and by keys, and save,
 * e-mail and print when the album allows them. The window is top-level,
 * without a parent, so it keeps its own place in the window order.
 */
class ImageWindow : public QMainWindow
{
    Q_OBJECT
public:
    ImageWindow(const ImageService &images, MessageService &messages, const ImageWindowOptions &options,
                QWidget *parent = nullptr);
    ~ImageWindow() override;

    /**
     * Loads @p file and sizes the window, once (LoadNewWinFile). @p fullImageSize
     * is the size of the picture in its file when the window was opened from
     * a picture on the page, else invalid; @p decoded, when it is that picture
     * decoded at full size, is shown without reading the file again.
     */
    void loadFile(const QString &file, const QSize &fullImageSize = {}, const QImage &decoded = {});

    /** The full path of the file shown; empty before loadFile. */
    QString fileName() const { return m_fileName; }
    ImageView *view() const { return m_view; }

    /** Asks the zoom and applies it unless cancelled ("Custom.."). */
    void askCustomZoom();
    /** "Shrink to Fit": toggles the fit and reports the new full-size choice. */
    void toggleShrinkToFit();
    /** A preset percentage. */
    void zoomToPreset(int percent);
    /** Shows the print dialog and prints the picture (PrintbtnClick). */
    void print();
    /** Prints the picture on @p printer, 3 % from the edges and centred; false on failure. */
    bool printOn(QPrinter &printer);

    /** The toolbar's zoom list, brought up to date as when it opens (tbiZoomInPopup). */
    QMenu *zoomListMenu() const { return m_zoomList; }
    /** The view's pop-up menu, brought up to date as when it opens (PopNewWinPopup). */
    QMenu *popupMenu() const { return m_popup; }
    QAction *saveAction() const { return m_save; }
    QAction *emailAction() const { return m_email; }
    QAction *printAction() const { return m_print; }
    QAction *helpAction() const { return m_help; }
    QAction *helpSeparator() const { return m_helpSeparator; }

    /** The asker of the custom zoom, replaceable for tests; -1 is a cancel. */
    void setCustomZoomAsker(std::function<int(int current)> asker) { m_askZoom = std::move(asker); }

Q_SIGNALS:
    /** "Save Image": the main window's save-image command for the file. */
    void saveRequested(const QString &file);
    /** "Email Image": the file e-mailed with its full path as subject. */
    void emailRequested(const QString &file);
    /** "Help": the help topic of the window. */
    void helpRequested(const QString &topic);
    /** "Shrink to Fit" changed the reader's NewWinFullSize setting. */
    void fullSizeChanged(bool fullSize);
    /** The window was closed; it is deleted afterwards. */
    void closed(ImageWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolbar();
    void buildPopup();
    void updateZoomList();
    void updatePopup();
    void updateCaption(bool withZoom);
    bool handleKeyRelease(QKeyEvent *event);
    bool handleKeyPress(QKeyEvent *event);
    void applySize(const QSize &fullImageSize);

    const ImageService &m_images;
    MessageService &m_messages;
    ImageWindowOptions m_options;
    ImageView *m_view;
    QToolBar *m_toolbar = nullptr;
    QString m_fileName;
    bool m_notLoaded = true;
    QMenu *m_zoomList = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_shrinkItem = nullptr;
    QList<QPair<int, QAction *>> m_presetItems;
    QAction *m_customItem = nullptr;
    QAction *m_popupShrink = nullptr;
    QAction *m_popupHelp = nullptr;
    QAction *m_save = nullptr;
    QAction *m_email = nullptr;
    QAction *m_print = nullptr;
    QAction *m_help = nullptr;
    QAction *m_helpSeparator = nullptr;
    std::function<int(int)> m_askZoom;
};
