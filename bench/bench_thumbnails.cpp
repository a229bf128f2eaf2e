// SPDX-License-Identifier: GPL-3.0-or-later
// New thumbnails per second for a folder of photos (the grid's 100 x 90
// cells), every cache empty, against `vipsthumbnail --size 128x128` over the
// same files in the same run; then the same with the shared thumbnails of
// the first pass in place (warm) against cold.
//
// Usage: bench_thumbnails [photo-folder] [rounds]

#include "thumbnails/thumbnailsource.h"

#include "processtiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// Milliseconds to produce every file's thumbnail through a fresh source.
double thumbnailPass(const QStringList &files, const QString &sharedRoot, int *decoded)
{
    // thumbnailPass builds a ThumbnailSource whose shared cache lives in the given folder, queues
    // a background load for every file at the grid's 100 x 90 size, and runs an event loop until
    // the source emits idle. main repeats rounds of three measurements. First comes a cold pass
    // into a fresh temporary folder, then a warm pass into that same folder, then a vipsthumbnail
    // run over the same files when the program is found. It reports the median of each.
    ThumbnailSource source;
    source.setSharedCache(true, sharedRoot);
    source.setDiskCacheMaxCount(0);
    QEventLoop loop;
    // The connection is made before any load is queued. loop.exec then returns only after idle has
    // been emitted.
    QObject::connect(&source, &ThumbnailSource::idle, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < files.size(); ++i)
        source.requestBackgroundLoad(i, files.at(i), QSize(100, 90));
    loop.exec();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // Files produced from an embedded EXIF thumbnail count as decoded too. Only the cold pass asks
    // for the count, and the value from the last round is the one printed.
    if (decoded)
        *decoded = source.producedCount(ThumbnailOrigin::Decoded) + source.producedCount(ThumbnailOrigin::ExifThumbnail);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QGuiApplication is constructed, so the offscreen platform is used and no display
    // is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QStringLiteral(MAVO_CORPUS_DIR) + QStringLiteral("/photos");
    const int rounds = argc > 2 ? qMax(1, atoi(argv[2])) : 3;
    QStringList files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")}, QDir::Files, QDir::Name))
        files.append(dir.filePath(name));
    if (files.isEmpty()) {
        std::printf("no photos in %s\n", qPrintable(folder));
        return 0;
    }

    std::vector<double> cold, warm, vips;
    int decoded = 0;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir shared;
        // Cold and warm share one folder, so the warm pass finds what the cold pass stored. Each
        // round makes a new QTemporaryDir, which is removed at the end of the iteration, so every
        // cold pass starts empty.
        cold.push_back(thumbnailPass(files, shared.path(), &decoded));
        warm.push_back(thumbnailPass(files, shared.path(), nullptr));
        const QString vipsProgram = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
        if (!vipsProgram.isEmpty()) {
            QTemporaryDir out;
            QStringList args{QStringLiteral("--size"), QStringLiteral("128x128"), QStringLiteral("-o"),
                             out.path() + QStringLiteral("/%s.jpg")};
            args += files;
            const ProcessTiming timing = timeProcess(vipsProgram, args, 600000);
            // A failed or timed-out run keeps wallMs at -1 and is left out.
            if (timing.wallMs > 0)
                vips.push_back(timing.wallMs);
        }
    }
    const double n = files.size();
    // With an even number of rounds, median takes the upper of the two middle values.
    const double coldMs = median(cold);
    const double warmMs = median(warm);
    std::printf("files: %d (decoded cold: %d), rounds: %d\n", int(n), decoded, rounds);
    // The rate is files per second, for example 50 files in 500 ms gives 100 thumbnails/s.
    std::printf("cold:  %8.1f ms  %7.1f thumbnails/s\n", coldMs, n * 1000 / coldMs);
    std::printf("warm:  %8.1f ms  %7.1f thumbnails/s  (warm is %.1fx faster than cold)\n", warmMs,
                n * 1000 / warmMs, coldMs / warmMs);
    if (!vips.empty()) {
        const double vipsMs = median(vips);
        // Since the rates share n, their ratio is vipsMs / coldMs. A value above 1 means the cold
        // pass was faster than vipsthumbnail.
        std::printf("vipsthumbnail: %8.1f ms  %7.1f thumbnails/s  (cold rate is %.2fx vipsthumbnail's)\n", vipsMs,
                    n * 1000 / vipsMs, vipsMs / coldMs);
    } else {
        std::printf("vipsthumbnail not found: no reference ratio\n");
    }
    return 0;
}
