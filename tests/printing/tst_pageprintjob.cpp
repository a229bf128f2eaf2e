// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "base/messageservice.h"
#include "page/objects/imageindex/imageindexobject.h"
#include "page/objects/picture/pictureobject.h"
#include "printing/pagerenderer.h"
#include "printing/pageprintjob.h"
#include "shell/albumsession.h"
#include "../support/examplealbumcopy.h"

namespace {

/** How much neighbouring pixels differ inside @p rect: blurred enlargements differ little. */
double detail(const QImage &image, const QRect &rect)
{
    // Averages the absolute grey difference between each pixel and its right neighbour. x stops
    // before rect.right(), so both pixels of every pair lie inside rect. The divisor counts every
    // pixel of rect, and the tests only compare results taken over the same rect.
    double sum = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x < rect.right(); ++x) {
            const QRgb a = image.pixel(x, y), b = image.pixel(x + 1, y);
            sum += std::abs(qGray(a) - qGray(b));
        }
    }
    return sum / (double(rect.width()) * rect.height());
}

// Runs pdfinfo on the file and reads its "Pages:" line; mid(6) skips that label, so "Pages:   3"
// gives 3. It returns -1 when the tool doesn't finish within 30 seconds or prints no such line.
int pdfPageCount(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    if (!p.waitForFinished(30000))
        return -1;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

} // namespace

class TestPagePrintJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesAreDrawnAnewAtTheDeviceScale();
    void edgesAndBackgroundsCanBeLeftOut();
    void unreadablePagePrintsEmptyWithMessage();
    void cancelStopsAfterTheSheet();
    void imagePageGoesToAFile();
    void imageIndexesPrintTheirThumbnails();

private:
    QTemporaryDir m_folder;
    // Declared before m_session, so it is built first and can be handed to the session when the
    // session is constructed.
    RecordingMessageService m_messages;
    AlbumSession m_session{m_messages};
};

void TestPagePrintJob::initTestCase()
{
    // One copy of the example album is opened for the tests that only read it; tests that delete
    // page files make their own copies.
    const QString path = copyExampleAlbum(m_folder.path());
    QVERIFY(!path.isEmpty());
    QVERIFY(m_session.openAlbumFile(path));
}

void TestPagePrintJob::picturesAreDrawnAnewAtTheDeviceScale()
{
    PageRenderer renderer(m_session.document(), QSize(800, 600));
    // Printing mode is switched on before the page is opened.
    renderer.setPrinting(true);
    QVERIFY(renderer.openPage(1));
    const PictureObject *picture = nullptr;
    for (const auto &object : renderer.scene().objects()) {
        if (!picture)
            picture = dynamic_cast<const PictureObject *>(object.get());
    }
    QVERIFY(picture);
    const int scale = 3;
    const QSize area = renderer.areaSize();
    // Three times the area in each direction, like a device with more pixels than the screen.
    QImage printed(area * scale, QImage::Format_RGB32);
    {
        QPainter painter(&printed);
        renderer.paintArea(painter, QRectF(QPointF(0, 0), QSizeF(printed.size())));
    }
    // The same at screen size, enlarged afterwards: what a grab of the window would print.
    const QImage enlarged = renderer.renderArea().scaled(printed.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Picture geometry is in surface coordinates; adding the surface's offset within the area
    // gives area coordinates. Multiplying the centre by 3 then puts the 120 × 120 sample inside
    // the enlarged picture.
    const QRect inPicture = picture->geometry().translated(renderer.areaLayout().surface.topLeft());
    const QRect sample(inPicture.center() * scale - QPoint(60, 60), QSize(120, 120));
    // Drawing pictures at the printed size must give at least 1.3 times the pixel-to-pixel detail
    // of the screen image enlarged with smoothing.
    QVERIFY2(detail(printed, sample) > 1.3 * detail(enlarged, sample),
             qPrintable(QStringLiteral("%1 vs %2").arg(detail(printed, sample)).arg(detail(enlarged, sample))));
    // With a pixel replication of 3 the picture is drawn at screen size again.
    QImage replicated(printed.size(), QImage::Format_RGB32);
    {
        QPainter painter(&replicated);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The third argument, 3, draws pictures at screen size and replicates them, so the sample
        // must show less detail than in the direct drawing.
        renderer.paintArea(painter, QRectF(QPointF(0, 0), QSizeF(replicated.size())), scale);
    }
    QVERIFY(detail(replicated, sample) < detail(printed, sample));
}

void TestPagePrintJob::edgesAndBackgroundsCanBeLeftOut()
{
    PageRenderer renderer(m_session.document(), QSize(800, 600));
    QVERIFY(renderer.openPage(2));
    const int edge = renderer.scene().bindingStrip().edgeWidth();
    QVERIFY(edge > 0);
    // The area is the page plus two pixels each way plus the binding strip's edge width; with an
    // edge of 20 it would be 822 × 622.
    QCOMPARE(renderer.areaSize(), QSize(802 + edge, 602 + edge));
    const QImage withEdges = renderer.renderArea();
    // The binding strip shows left of the page.
    const QColor strip = withEdges.pixelColor(8, 300);
    QVERIFY2(strip.red() > strip.blue(), qPrintable(strip.name()));
    QVERIFY(withEdges.pixelColor(780, 20) != QColor(Qt::white)); // the page's background

    renderer.setEdgesHidden(true);
    renderer.setBackgroundHidden(true);
    // The page is opened again after the switches. The area then loses the edge width, and every
    // sampled point except the frame corner is white.
    QVERIFY(renderer.openPage(2));
    QCOMPARE(renderer.areaSize(), QSize(802, 602));
    const QImage plain = renderer.renderArea();
    QCOMPARE(plain.pixelColor(8, 300), QColor(Qt::white));
    QCOMPARE(plain.pixelColor(780, 20), QColor(Qt::white));
    QCOMPARE(plain.pixelColor(0, 0), QColor(Qt::black)); // the frame stays
}

void TestPagePrintJob::unreadablePagePrintsEmptyWithMessage()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QTemporaryDir folder;
    RecordingMessageService messages;
    AlbumSession session(messages);
    const QString path = copyExampleAlbum(folder.path());
    QVERIFY(session.openAlbumFile(path));
    // The page file is deleted after the album has opened, so page 3 stays listed but can't be
    // read.
    QVERIFY(QFile::remove(QDir(folder.path()).filePath(QStringLiteral("Example0003.pag"))));
    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
    PagePrintJob job(session.document(), QSize(800, 600), messages);
    QStringList progress;
    job.setProgress([&progress](const QString &text) { progress.append(text); });
    {
        // The writer sits in its own scope so the PDF is finished before pdfinfo reads it. The job
        // still reports Printed despite the unreadable page.
        QPdfWriter writer(pdf);
        QCOMPARE(job.print(writer, {2, 3, 4}), PagePrintJob::Result::Printed);
    }
    // There are three sheets, because the unreadable page still takes one. There is also one
    // warning naming that page and one progress text per sheet.
    QCOMPARE(pdfPageCount(pdf), 3);
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.messages().first().kind, MessageKind::Warning);
    QVERIFY2(messages.texts().first().startsWith(QStringLiteral("Page 3 ")), qPrintable(messages.texts().first()));
    QCOMPARE(progress.size(), 3);
    QCOMPARE(progress.last(), QStringLiteral("Completed printing of page 4"));
}

void TestPagePrintJob::cancelStopsAfterTheSheet()
{
    QTemporaryDir folder;
    PagePrintJob job(m_session.document(), QSize(400, 300), m_messages);
    int sheets = 0;
    job.setProgress([&sheets](const QString &) { ++sheets; });
    // Cancellation is asked for once the second sheet's progress has been reported.
    job.setCancelCheck([&sheets] { return sheets == 2; });
    // The printer is told before its document ends, so that it can throw the job away.
    int cancelledAt = -1;
    job.setCancelAction([&] { cancelledAt = sheets; });
    QPdfWriter writer(folder.filePath(QStringLiteral("out.pdf")));
    // Of six requested pages only two sheets are reported. The cancel action sees the count at 2,
    // so it ran after the second sheet and before the job ended.
    QCOMPARE(job.print(writer, {0, 1, 2, 3, 4, 5}), PagePrintJob::Result::Cancelled);
    QCOMPARE(sheets, 2);
    QCOMPARE(cancelledAt, 2);
}

void TestPagePrintJob::imagePageGoesToAFile()
{
    QTemporaryDir folder;
    RecordingMessageService messages;
    PageRenderer renderer(m_session.document(), QSize(800, 600));
    QVERIFY(renderer.openPage(1));
    const QString jpeg = folder.filePath(QStringLiteral("page.jpg"));
    // The page is written as a JPEG at quality 90 and at exactly the asked size.
    QVERIFY(renderer.createImagePage(jpeg, QSize(400, 300), 90, messages));
    QCOMPARE(QImage(jpeg).size(), QSize(400, 300));
    QVERIFY(messages.messages().isEmpty());

    // Here the file goes into a folder that doesn't exist. The call must fail with one error
    // message and must not create the folder.
    QVERIFY(!renderer.createImagePage(folder.filePath(QStringLiteral("missing/page.png")), {}, 0, messages));
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY(messages.texts().first().startsWith(QStringLiteral("HTML Save Error: ")));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("missing"))));
}

void TestPagePrintJob::imageIndexesPrintTheirThumbnails()
{
    // Printed pages have no grid control that decoded the pictures for
    // them: the renderer makes the thumbnails itself.
    PageRenderer renderer(m_session.document(), QSize(800, 600));
    renderer.setPrinting(true);
    const ImageIndexObject *grid = nullptr;
    // Walks the pages until one holds an image index. The renderer stays on that page, so
    // renderSurface below draws it.
    for (int page = 0; page < m_session.document().pages().lineCount() && !grid; ++page) {
        QVERIFY(renderer.openPage(page));
        for (const auto &object : renderer.scene().objects()) {
            if (!grid)
                grid = dynamic_cast<const ImageIndexObject *>(object.get());
        }
    }
    QVERIFY2(grid, "the example album has an image index on one of its pages");
    QVERIFY(!grid->listing().files.isEmpty());
    const QImage surface = renderer.renderSurface();
    QSet<QRgb> colours;
    // Clipped to the surface so that every sampled pixel exists.
    const QRect box = grid->geometry() & surface.rect();
    // Every second pixel in each direction is sampled, a quarter of the box.
    for (int y = box.top(); y <= box.bottom(); y += 2) {
        for (int x = box.left(); x <= box.right(); x += 2)
            colours.insert(surface.pixel(x, y));
    }
    // An empty grid or placeholders have a handful of colours; photographs have thousands.
    QVERIFY2(colours.size() > 500, qPrintable(QString::number(colours.size())));
}

QTEST_MAIN(TestPagePrintJob)
#include "tst_pageprintjob.moc"
