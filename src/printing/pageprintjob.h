// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class AlbumDocument;
class MessageService;
class QPagedPaintDevice;

/** How album pages are laid out on the sheets of a print job. */
struct PagePrintOptions {
    bool centre = true;           ///< "Center on printed page"
    bool currentRatio = true;     ///< keep the page's proportions; off stretches it over the usable area
    bool edgesHidden = false;     ///< "Do not print page edges and binding"
    bool backgroundHidden = false; ///< "Do not print page backgrounds"
    int pixelReplication = 1;     ///< device pixels per picture pixel (PrintScaleFactor)
};

/**
 * Prints a sequence of album pages, one per sheet, onto a printer or a PDF
 * writer. Each page is loaded into a renderer of its own at print quality, so
 * the window's page stays as it is; it is painted into the usable area of the
 * sheet. A page that cannot be read prints as an empty sheet after a
 * message; a device that refuses a page ends the job with "Printing Aborted!".
 * Between sheets the cancel check runs, which lets the progress window work.
 */
class PagePrintJob
{
public:
    enum class Result { Printed = 0, Cancelled = 1, Failed = 2 };

    /** Pages of @p album as shown on a page surface of @p surfaceSize. */
    PagePrintJob(const AlbumDocument &album, const QSize &surfaceSize, MessageService &messages);

    void setOptions(const PagePrintOptions &options) { m_options = options; }
    /** Asked after every sheet; true ends the job. The caller processes events in it. */
    void setCancelCheck(std::function<bool()> check) { m_cancelCheck = std::move(check); }
    /** Run when the job is cancelled, before the device's document ends: a printer discards the job there. */
    void setCancelAction(std::function<void()> action) { m_cancelAction = std::move(action); }
    /** Told the progress text after every sheet. */
    void setProgress(std::function<void(const QString &)> progress) { m_progress = std::move(progress); }
    /** Told each page when its first sheet begins, with the sheet's number from 0. */
    void setPageStarted(std::function<void(int page, int sheet)> started) { m_pageStarted = std::move(started); }

    /** Prints @p sheets (a page index per sheet) on @p device, a new sheet between them. */
    Result print(QPagedPaintDevice &device, const QList<int> &sheets);

    /** The page area's size as printed (surface, frame and edges unless hidden). */
    QSize printedAreaSize() const;

private:
    const AlbumDocument &m_album;
    QSize m_surfaceSize;
    MessageService &m_messages;
    PagePrintOptions m_options;
    std::function<bool()> m_cancelCheck;
    std::function<void()> m_cancelAction;
    std::function<void(const QString &)> m_progress;
    std::function<void(int, int)> m_pageStarted;
};
