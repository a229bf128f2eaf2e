// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes twelve photographs into the boxes of a 1280 x 960 page (4 x 3 grid)
// and composes them, cold (decode + resample + compose) and warm (from the
// processed-image cache), and compares the cold time with decoding the same
// files by `djpeg -scale 1/8` in the same run.
//
// Usage: bench_page_pictures [photo-folder] [rounds]

#include "imaging/fitrect.h"
#include "imaging/imageloader.h"
#include "imaging/processedimagecache.h"
#include "imaging/resampler.h"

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

constexpr int kPageWidth = 1280, kPageHeight = 960;
constexpr int kColumns = 4, kRows = 3;
constexpr int kBox = 300;

struct Cell {
    QString file;
    QRect box;
};

std::vector<Cell> pageLayout(const QStringList &files)
{
    const int gapX = (kPageWidth - kColumns * kBox) / (kColumns + 1);
    const int gapY = (kPageHeight - kRows * kBox) / (kRows + 1);
    std::vector<Cell> cells;
    for (int i = 0; i < files.size() && i < kColumns * kRows; ++i) {
        const int col = i % kColumns, row = i / kColumns;
        cells.push_back({files[i], QRect(gapX + col * (kBox + gapX), gapY + row * (kBox + gapY), kBox, kBox)});
    }
    return cells;
}

QImage processedPicture(const Cell &cell, ProcessedImageCache &cache)
{
    const ProcessedImageKey key = ProcessedImageKey::forFile(cell.file, cell.box.size());
    if (const std::optional<QImage> hit = cache.find(key))
        return *hit;
    ImageLoadRequest request;
    request.fileName = cell.file;
    request.requestedSize = cell.box.size();
    request.scaleRule = DecodeScaleRule::CoverFittedRequest;
    const ImageLoadResult loaded = ImageLoader().load(request);
    if (!loaded.ok())
        return QImage();
    QImage picture = loaded.image;
    const QSize fitted = FitSize(picture.width(), picture.height(), cell.box.width(), cell.box.height());
    ResampleBitmap(picture, fitted.width(), fitted.height(), ieHigh);
    cache.insert(key, picture);
    return picture;
}

void paintPage(QImage &page, const std::vector<Cell> &cells, ProcessedImageCache &cache)
{
    page.fill(Qt::white);
    QPainter painter(&page);
    for (const Cell &cell : cells) {
        const QImage picture = processedPicture(cell, cache);
        if (picture.isNull())
            continue;
        const QRect at = FitRect(picture.width(), picture.height(), cell.box.width(), cell.box.height(),
                                 cell.box.left(), cell.box.top(), FitOptions{false, false, true, true, 0});
        painter.drawImage(at.topLeft(), picture);
    }
}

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

double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
         + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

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
    const int rounds = qMax(1, args.value(2, QStringLiteral("5")).toInt());

    QStringList files;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        files << QDir(folder).filePath(name);
    files = files.mid(0, kColumns * kRows);
    if (files.size() < kColumns * kRows) {
        std::fprintf(stderr, "need %d JPEG photos in %s\n", kColumns * kRows, qPrintable(folder));
        return 2;
    }
    const std::vector<Cell> cells = pageLayout(files);
    QImage page(kPageWidth, kPageHeight, QImage::Format_RGB32);

    // Read every file once so both sides start from the operating system's file cache.
    for (const QString &file : files) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            f.readAll();
    }

    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    std::vector<double> cold, warm, floor, coldCpu, floorCpu;
    for (int round = 0; round < rounds; ++round) {
        ProcessedImageCache cache(64LL * 1024 * 1024);
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = processCpuSeconds();
        paintPage(page, cells, cache);
        cold.push_back(timer.nsecsElapsed() / 1e9);
        coldCpu.push_back(processCpuSeconds() - cpuBefore);
        for (int repaint = 0; repaint < 10; ++repaint) {
            timer.restart();
            paintPage(page, cells, cache);
            warm.push_back(timer.nsecsElapsed() / 1e9);
        }
        if (!djpeg.isEmpty()) {
            const double childrenBefore = childrenCpuSeconds();
            floor.push_back(djpegSeconds(djpeg, files));
            floorCpu.push_back(childrenCpuSeconds() - childrenBefore);
        }
    }
    const QString pagePng = QDir::temp().filePath(QStringLiteral("bench_page_pictures.png"));
    page.save(pagePng);

    const double coldS = median(cold), warmS = median(warm);
    std::printf("pictures: %d from %s, page %dx%d, boxes %dx%d, %d rounds\n", int(files.size()),
                qPrintable(folder), kPageWidth, kPageHeight, kBox, kBox, rounds);
    std::printf("cold page (decode + resample + compose): %.1f ms\n", coldS * 1000);
    std::printf("warm repaint (cached pictures + compose): %.2f ms   goal < 10 ms\n", warmS * 1000);
    if (!floor.empty()) {
        const double floorS = median(floor);
        std::printf("floor djpeg -scale 1/8, same files: %.1f ms\n", floorS * 1000);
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
