// SPDX-License-Identifier: GPL-3.0-or-later
// Builds a 1280 x 960 page of twelve framed photographs (4 x 3 grid of
// picture objects) and paints it, cold (decode + resample + decorate +
// compose, as a page load does) and warm (repainting the built page), and
// compares the cold time with decoding the same files by `djpeg -scale 1/8`
// in the same run. With --sequential the pictures are not prepared in parallel.
//
// Usage: bench_page_pictures [photo-folder] [rounds] [--sequential]

#include "imaging/imageservice.h"
#include "imaging/processedimagecache.h"
#include "page/objects/pageobjectbuilder.h"
#include "page/objects/pageobjectcontext.h"
#include "page/objects/pageobjectlist.h"
#include "page/objects/picture/pictureobject.h"
#include "storage/objectrecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include <sys/resource.h>

namespace {

// The page is sized in the same pixel units as the rectangles and the painted image, so one page
// pixel is one image pixel.
constexpr int PageWidth = 1280, PageHeight = 960;
constexpr int Columns = 4, Rows = 3;
constexpr int Box = 300;

QList<ObjectRecord> pageRecords(const QStringList &files)
{
    // The spare width is split into equal gaps on both sides and between the boxes, with integer
    // division: (1280 - 4 × 300) / 5 = 16 and (960 - 3 × 300) / 4 = 15.
    const int gapX = (PageWidth - Columns * Box) / (Columns + 1);
    const int gapY = (PageHeight - Rows * Box) / (Rows + 1);
    QList<ObjectRecord> records;
    // At most twelve records are made, in row-major order, and fewer when fewer files are given.
    for (int i = 0; i < files.size() && i < Columns * Rows; ++i) {
        // For example, i = 5 gives column 1 and row 1, so the box starts at x = 16 + 316 = 332 and
        // y = 15 + 315 = 330.
        const int col = i % Columns, row = i / Columns;
        ObjectRecord record;
        // Item numbers start at 1 and follow the file order.
        record.item = i + 1;
        record.kind = ObjectKind::Image;
        record.rect = QRect(gapX + col * (Box + gapX), gapY + row * (Box + gapY), Box, Box);
        record.fileName = files[i];
        record.transparent = false;
        record.options[1] = true; // a frame, as most album pictures have
        record.border = BorderRecord{true, 6, VclColor::White, 1, VclColor::Gray};
        records << record;
    }
    return records;
}

// The context keeps the addresses of the image service and the cache, so both must outlive every
// build that uses it.
PageObjectContext pageContext(const ImageService &images, ProcessedImageCache &cache)
{
    PageObjectContext context;
    context.metrics = PageMetrics{PageWidth, PageHeight, 1};
    context.images = &images;
    context.imageCache = &cache;
    context.displayQuality = 2;
    return context;
}

// Clearing first makes repeated builds replace the page's objects instead of adding to them. When
// parallel, the pictures are prepared for all records before the objects are built; with
// --sequential that step is left out.
void buildPage(PageObjectList &objects, const QList<ObjectRecord> &records, const PageObjectContext &context,
               bool parallel)
{
    objects.clear();
    if (parallel)
        PictureObject::preparePictures(records, context);
    buildPageObjects(objects, records, context);
}

void paintPage(QImage &page, const PageObjectList &objects)
{
    // The same image is reused for every paint, so it is filled white each time to stop the
    // previous page showing through.
    page.fill(Qt::white);
    QPainter painter(&page);
    paintPageObjects(painter, objects);
}

// Takes a copy and sorts it; with an even count the upper of the two middle values is used. Every
// caller passes at least one value, since rounds is at least 1.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// CPU seconds of this process; the machine may be shared, so wall time alone misleads.
double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// Counts user plus system time only for child processes that have ended and been waited for, so a
// before/after difference isolates the djpeg runs of one round.
double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
         + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Wall time for decoding every file in turn, one djpeg process per file, with its output thrown
// away.
double djpegSeconds(const QString &djpeg, const QStringList &files)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString &file : files) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(djpeg, {QStringLiteral("-scale"), QStringLiteral("1/8"), file});
        process.waitForFinished(60000);
    }
    return timer.nsecsElapsed() / 1e9;
}

// Reads the peak resident set size in kB from the Linux process status file, or returns -1 when
// the file or the line is absent.
long peakResidentKB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString folder = args.value(1, QStringLiteral(MAVO_CORPUS_DIR "/photos"));
    // A missing or non-numeric argument turns into 0 through toInt, so qMax lifts it to one round.
    const int rounds = qMax(1, args.value(2, QStringLiteral("5")).toInt());

    QStringList files;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        files << QDir(folder).filePath(name);
    // Only the first twelve files by name are used, one per box.
    files = files.mid(0, Columns * Rows);
    if (files.size() < Columns * Rows) {
        std::fprintf(stderr, "need %d JPEG photos in %s\n", Columns * Rows, qPrintable(folder));
        return 2;
    }
    const bool parallel = !args.contains(QStringLiteral("--sequential"));
    const QList<ObjectRecord> records = pageRecords(files);
    const ImageService images;
    QImage page(PageWidth, PageHeight, QImage::Format_RGB32);

    // Read every file once so both sides start from the operating system's file cache.
    for (const QString &file : files) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            f.readAll();
    }

    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    std::vector<double> cold, warm, rebuilt, floor, coldCpu, floorCpu;
    for (int round = 0; round < rounds; ++round) {
        // A fresh cache each round makes the first build of the round a cold one that has to
        // decode every picture.
        ProcessedImageCache cache(96LL * 1024 * 1024);
        const PageObjectContext context = pageContext(images, cache);
        PageObjectList objects;
        QElapsedTimer timer;
        timer.start();
        // Wall time and process CPU time are both taken for the cold build, so parallel
        // preparation shows up as CPU time above the wall time.
        const double cpuBefore = processCpuSeconds();
        buildPage(objects, records, context, parallel);
        paintPage(page, objects);
        cold.push_back(timer.nsecsElapsed() / 1e9);
        coldCpu.push_back(processCpuSeconds() - cpuBefore);
        // Ten repaints per round give the warm median 10 × rounds samples, all painting the same
        // objects without rebuilding them.
        for (int repaint = 0; repaint < 10; ++repaint) {
            timer.restart();
            paintPage(page, objects);
            warm.push_back(timer.nsecsElapsed() / 1e9);
        }
        // Coming back to the page: objects built again from the cache.
        timer.restart();
        buildPage(objects, records, context, parallel);
        paintPage(page, objects);
        rebuilt.push_back(timer.nsecsElapsed() / 1e9);
        if (!djpeg.isEmpty()) {
            // djpeg runs after the page work, so its processes do not compete with the build for
            // the processor.
            const double childrenBefore = childrenCpuSeconds();
            floor.push_back(djpegSeconds(djpeg, files));
            floorCpu.push_back(childrenCpuSeconds() - childrenBefore);
        }
    }
    const QString pagePng = QDir::temp().filePath(QStringLiteral("bench_page_pictures.png"));
    // The saved image is the one painted last in the final round, from the page rebuilt out of the
    // cache.
    page.save(pagePng);

    const double coldS = median(cold), warmS = median(warm);
    std::printf("pictures: %d from %s, page %dx%d, boxes %dx%d, %d rounds\n", int(files.size()),
                qPrintable(folder), PageWidth, PageHeight, Box, Box, rounds);
    std::printf("pictures prepared %s\n", parallel ? "in parallel" : "one after another");
    std::printf("cold page (decode + resample + decorate + compose): %.1f ms\n", coldS * 1000);
    std::printf("warm repaint (built page objects): %.2f ms   goal < 10 ms\n", warmS * 1000);
    std::printf("page built again from the cache + paint: %.2f ms\n", median(rebuilt) * 1000);
    if (!floor.empty()) {
        const double floorS = median(floor);
        std::printf("floor djpeg -scale 1/8, same files: %.1f ms\n", floorS * 1000);
        // A ratio of 1.5 means the whole cold page took half as long again as decoding alone at
        // one eighth scale.
        std::printf("ratio cold / floor: %.2f   goal <= 1.5\n", coldS / floorS);
        std::printf("cpu time: cold %.1f ms, djpeg %.1f ms, ratio %.2f\n", median(coldCpu) * 1000,
                    median(floorCpu) * 1000, median(coldCpu) / median(floorCpu));
    } else {
        std::printf("floor: djpeg not found (package libjpeg-turbo-progs); no ratio\n");
    }
    std::printf("peak resident memory: %.1f MB   goal < 150 MB\n", peakResidentKB() / 1024.0);
    std::printf("page written to %s\n", qPrintable(pagePng));
    return 0;
}
