// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>

#include <memory>
#include <vector>

#include "sharing/ui/imagewindow.h"

class ImageService;
class MessageService;

/**
 * The open image windows, one per file (DisplayImage): a file already shown
 * brings its window to the front. The list owns the windows; they are
 * top-level windows without a parent and are destroyed when closed or, at
 * the latest, with the list.
 */
class ImageWindowList : public QObject
{
    Q_OBJECT
public:
    ImageWindowList(const ImageService &images, MessageService &messages, QObject *parent = nullptr);
    ~ImageWindowList() override;

    /** What the open album and the reader's settings decide for windows opened from now on. */
    void setOptions(const ImageWindowOptions &options) { m_options = options; }
    const ImageWindowOptions &options() const { return m_options; }

    /**
     * Shows @p file in its window: brings an open one to the front, else
     * opens a new one without blocking. @p fullImageSize and @p decoded as for
     * ImageWindow::loadFile (only a picture on the page passes them).
     */
    ImageWindow *display(const QString &file, const QSize &fullImageSize = {}, const QImage &decoded = {});
    /** The window showing @p file, or null. */
    ImageWindow *windowFor(const QString &file) const;
    QList<ImageWindow *> windows() const;
    /** Closes every window (the album closed). */
    void closeAll();

Q_SIGNALS:
    void saveRequested(const QString &file);
    void emailRequested(const QString &file);
    void helpRequested(const QString &topic);
    /** "Shrink to Fit" in a window changed the reader's NewWinFullSize setting. */
    void fullSizeChanged(bool fullSize);
    /** The reader closed the last open window. */
    void lastWindowClosed();

private:
    void windowClosed(ImageWindow *window);

    const ImageService &m_images;
    MessageService &m_messages;
    ImageWindowOptions m_options;
    std::vector<std::unique_ptr<ImageWindow>> m_windows;
};
