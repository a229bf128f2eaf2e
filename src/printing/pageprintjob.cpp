// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/pageprintjob.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "base/messageservice.h"
#include "printing/pagerenderer.h"
#include "printing/printlayout.h"
#include "printing/printselection.h"

PagePrintJob::PagePrintJob(const AlbumDocument &album, const QSize &surfaceSize, MessageService &messages)
    : m_album(album)
    , m_surfaceSize(surfaceSize)
    , m_messages(messages)
{
}

// A renderer is built here only to measure; the area size depends on the edge width, which is why
// only edgesHidden is applied.
QSize PagePrintJob::printedAreaSize() const
{
    PageRenderer renderer(m_album, m_surfaceSize);
    renderer.setEdgesHidden(m_options.edgesHidden);
    return renderer.areaSize();
}

PagePrintJob::Result PagePrintJob::print(QPagedPaintDevice &device, const QList<int> &sheets)
{
    // An empty selection succeeds without beginning the painter on the device.
    if (sheets.isEmpty())
        return Result::Printed;
    QPainter painter;
    if (!painter.begin(&device)) {
        m_messages.warning(QStringLiteral("Printing Aborted!"));
        return Result::Failed;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);

    // The painter's origin is the printable rectangle's corner; the usable
    // area keeps the same margin on every side.
    const QRect usable = PrintLayout::usableAreaOnDevice(device.pageLayout(), device.logicalDpiX());

    PageRenderer renderer(m_album, m_surfaceSize);
    renderer.setPrinting(true);
    renderer.setEdgesHidden(m_options.edgesHidden);
    renderer.setBackgroundHidden(m_options.backgroundHidden);
    // One target serves every sheet, since all pages share the surface size and options; with
    // currentRatio off, pageTarget is asked to stretch the page.
    const QRect target = PrintLayout::pageTarget(renderer.areaSize(), usable.size(), !m_options.currentRatio,
                                                 m_options.centre)
                             .translated(usable.topLeft());
    // loaded holds the page last opened (-1 before any), so a page listed on consecutive sheets is
    // read once and its readability is reused.
    int loaded = -1;
    bool readable = false;
    for (int sheet = 0; sheet < sheets.size(); ++sheet) {
        const int page = sheets.at(sheet);
        if (page != loaded) {
            QString error;
            readable = renderer.openPage(page, &error);
            loaded = page;
            if (!readable) {
                // A page that fails to load still takes its sheet: the warning is shown, and
                // painting below is skipped, leaving the sheet blank.
                m_messages.warning(QStringLiteral("Page %1 could not be read and prints empty: ").arg(page) + error);
            }
            // pageStarted fires only when a different page is opened, with the sheet index where
            // that page begins.
            if (m_pageStarted)
                m_pageStarted(page, sheet);
        }
        // The first sheet is the one begin() opened; each later sheet needs newPage(), and a
        // refusal ends the painter before the warning and Failed.
        if (sheet > 0 && !device.newPage()) {
            painter.end();
            m_messages.warning(QStringLiteral("Printing Aborted!"));
            return Result::Failed;
        }
        if (readable) {
            painter.save();
            painter.setClipRect(usable);
            renderer.paintArea(painter, QRectF(target), m_options.pixelReplication);
            painter.restore();
        }
        if (m_progress)
            m_progress(PrintSelection::progressText(page));
        // The cancel check comes after the sheet's progress text; cancelAction runs before
        // painter.end(), so the device can discard the job rather than finish it.
        if (m_cancelCheck && m_cancelCheck()) {
            if (m_cancelAction)
                m_cancelAction();
            painter.end();
            return Result::Cancelled;
        }
    }
    // A failed end() means the device could not complete the document, and it is reported like a
    // refused sheet.
    if (!painter.end()) {
        m_messages.warning(QStringLiteral("Printing Aborted!"));
        return Result::Failed;
    }
    return Result::Printed;
}
