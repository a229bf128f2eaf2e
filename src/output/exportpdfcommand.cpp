// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/exportpdfcommand.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextStream>

#include "base/messageservice.h"
#include "printing/pageprintjob.h"
#include "printing/printlayout.h"
#include "printing/printselection.h"
#include "shell/albumsession.h"

namespace {

// The sheet the pages are fitted to, in millimetres: A4.
constexpr double SheetShortSide = 210.0;
// Exports an album's pages to a PDF through the page printer, without a window. run() opens the
// album and refuses when its record forbids page printing. It then checks the page range, opens a
// QSaveFile and prints the chosen pages onto a QPdfWriter. The writer's page has the printed
// area's proportions, scaled by pdfPageSize() to fit an A4 sheet. Every failure returns 1.
constexpr double SheetLongSide = 297.0;

/** A page of the proportions of @p area, as large as an A4 sheet in its better orientation allows. */
QPageSize pdfPageSize(const QSize &area)
{
    // An empty area, one with a zero or negative side, falls back to a plain A4 page.
    if (area.isEmpty())
        return QPageSize(QPageSize::A4);
    // One scale fits the long side into 297 mm and the short side into 210 mm, and the smaller
    // scale wins. For example, 800×600 gives min(297/800, 210/600) = 0.35, a 280×210 mm page, so a
    // wide area gives a wide page.
    const double fit = std::min(SheetLongSide / std::max(area.width(), area.height()),
                                SheetShortSide / std::min(area.width(), area.height()));
    // ExactMatch keeps the computed size instead of letting it snap to a nearby named paper size.
    return QPageSize(QSizeF(area.width() * fit, area.height() * fit), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

} // namespace

int ExportPdfCommand::run(const QString &albumPath, const QString &outputPath, int from, int to, const QSize &size)
{
    StreamMessageService messages(m_err);
    AlbumSession session(messages);
    if (!session.openAlbumFile(albumPath) || !session.isAlbumOpen())
        return 1;
    const AlbumDocument &album = session.document();
    if (!album.record().pagePrint) {
        messages.error(QStringLiteral("This album does not allow its pages to be printed."));
        return 1;
    }
    const int pageCount = album.pages().lineCount();
    // Only both bounds negative means the whole album, from 0 to the last page of the list. A
    // single negative bound is rejected below as a page the album lacks, and an album with no
    // pages fails there too, on page 0.
    if (from < 0 && to < 0) {
        from = 0;
        to = pageCount - 1;
    }
    // Each bound must be a page of the album before the range as a whole is checked.
    for (const int page : {from, to}) {
        if (page < 0 || page >= pageCount) {
            messages.error(QStringLiteral("The album has no page %1.").arg(page));
            return 1;
        }
    }
    if (!PrintSelection::validRange(from, to)) {
        messages.error(QStringLiteral("You have not selected a valid page range to print"));
        return 1;
    }

    // Written beside the target and put in its place only when complete, so
    // that a failed export leaves an earlier file as it was.
    QSaveFile file(outputPath);
    if (!file.open(QIODevice::WriteOnly)) {
        messages.error(QStringLiteral("The PDF file could not be written to ") + outputPath + QStringLiteral(": ")
                       + file.errorString());
        return 1;
    }
    PagePrintJob job(album, size, messages);
    PagePrintOptions options;
    job.setOptions(options);
    {
        // The writer lives in this block so that it is destroyed before commit() puts the file in
        // place.
        QPdfWriter writer(&file);
        writer.setTitle(PrintSelection::jobTitle(PrintSelection::jobNames(PrintSelection::Choice::Album,
                                                                          PrintSelection::PrintedObject::None,
                                                                          album.record().name, 0)));
        writer.setCreator(QStringLiteral("Mavo Album Viewer"));
        writer.setResolution(PictureDpi);
        writer.setPageLayout(QPageLayout(pdfPageSize(job.printedAreaSize()), QPageLayout::Portrait, QMarginsF()));
        const QList<int> sheets =
            PrintSelection::pageSequence(PrintSelection::Choice::PageRange, from, to, 0, pageCount, 1);
        // Any result but Printed abandons the temporary file, so the target keeps whatever it held
        // before.
        if (job.print(writer, sheets) != PagePrintJob::Result::Printed) {
            file.cancelWriting();
            return 1;
        }
    }
    // Committing puts the finished file in the target's place; if that fails, the message names
    // the path and the file's error.
    if (!file.commit()) {
        messages.error(QStringLiteral("The PDF file could not be written to ") + outputPath + QStringLiteral(": ")
                       + file.errorString());
        return 1;
    }
    return 0;
}
