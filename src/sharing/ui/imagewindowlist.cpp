// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/ui/imagewindowlist.h"

#include "base/messageservice.h"

#include <QFileInfo>

// Keeps one window per picture file and owns every window it opens through unique pointers.
// display first looks for a visible window with the same absolute path and brings it forward;
// otherwise it builds a window with the current options, forwards its requests as the list's own
// signals, loads the file and shows it. A window's fit choice also becomes the default for later
// windows. Closing arrives through a queued connection, so a window is freed with deleteLater
// after its close handling ends, and lastWindowClosed follows when none remain. closeAll closes
// windows from a copy of the list.
ImageWindowList::ImageWindowList(const ImageService &images, MessageService &messages, QObject *parent)
    : QObject(parent)
    , m_images(images)
    , m_messages(messages)
{
}

ImageWindowList::~ImageWindowList() = default;

ImageWindow *ImageWindowList::windowFor(const QString &file) const
{
    const QString path = QFileInfo(file).absoluteFilePath();
    for (const auto &window : m_windows) {
        if (window->isVisible() && window->fileName() == path)
            return window.get();
    }
    return nullptr;
}

QList<ImageWindow *> ImageWindowList::windows() const
{
    QList<ImageWindow *> list;
    for (const auto &window : m_windows)
        list << window.get();
    return list;
}

ImageWindow *ImageWindowList::display(const QString &file, const QSize &fullImageSize, const QImage &decoded)
{
    if (ImageWindow *open = windowFor(file)) {
        open->showNormal();
        open->raise();
        open->activateWindow();
        return open;
    }
    auto window = std::make_unique<ImageWindow>(m_images, m_messages, m_options);
    ImageWindow *shown = window.get();
    connect(shown, &ImageWindow::saveRequested, this, &ImageWindowList::saveRequested);
    connect(shown, &ImageWindow::emailRequested, this, &ImageWindowList::emailRequested);
    connect(shown, &ImageWindow::helpRequested, this, &ImageWindowList::helpRequested);
    connect(shown, &ImageWindow::fullSizeChanged, this, [this](bool fullSize) {
        // Later windows open the way the reader chose last.
        m_options.fullSize = fullSize;
        Q_EMIT fullSizeChanged(fullSize);
    });
    connect(shown, &ImageWindow::closed, this, &ImageWindowList::windowClosed, Qt::QueuedConnection);
    m_windows.push_back(std::move(window));
    shown->loadFile(file, fullImageSize, decoded);
    shown->show();
    return shown;
}

void ImageWindowList::closeAll()
{
    for (ImageWindow *window : windows())
        window->close();
}

void ImageWindowList::windowClosed(ImageWindow *window)
{
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (it->get() == window) {
            it->release()->deleteLater();
            m_windows.erase(it);
            if (m_windows.empty())
                Q_EMIT lastWindowClosed();
            return;
        }
    }
}
