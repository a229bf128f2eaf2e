// SPDX-License-Identifier: GPL-3.0-or-later
// Scrolling a thumbnail grid of 2000 photos from top to bottom, one row per
// frame, while the thumbnails are made in the background: the longest stall
// of the event loop (goal: 16 ms at most) and the peak memory (goal: below
// 250 MB), against the same grid showing file names only, measured in the
// same run. Each pass runs in a process of its own so that its peak memory
// is its own. The photos are the corpus photos under 2000 different names.
#include <algorithm>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

#include "thumbnails/thumbnailsource.h"
#include "thumbnails/ui/thumbnailgridview.h"

namespace {

constexpr int PhotoCount = 2000;
constexpr int FrameMs = 16;

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

/** An application that notes the slowest event it delivered, to name the cause of a stall. */
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadCpuMs();
        const int type = event->type();
        const bool result = QApplication::notify(receiver, event);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const double cpuMs = threadCpuMs() - cpuBefore;
        if (ms > slowestMs && m_watching) {
            slowestMs = ms;
            // The processor time tells a slow handler from a thread the machine did not run.
            slowest = QStringLiteral("%1 event %2, %3 ms of processor time")
                          .arg(QString::fromLatin1(receiver->metaObject()->className()))
                          .arg(type)
                          .arg(cpuMs);
        }
        if (m_watching)
            longestCpuMs = std::max(longestCpuMs, cpuMs);
        return result;
    }
    void watch(bool on) { m_watching = on; }
    double slowestMs = 0;
    double longestCpuMs = 0; ///< the most processor time one event took
    QString slowest;

private:
    bool m_watching = false;
};

double peakMemoryMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

/** The corpus photos under PhotoCount names in @p folder (links, so nothing is copied); empty without photos. */
QStringList makePhotoFolder(const QString &folder)
{
    const QDir corpus(QStringLiteral(MAVO_CORPUS_DIR "/photos"));
    const QFileInfoList photos = corpus.entryInfoList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                                       QStringLiteral("*.JPG")}, QDir::Files, QDir::Name);
    if (photos.isEmpty())
        return {};
    QStringList files;
    for (int i = 0; i < PhotoCount; ++i) {
        const QFileInfo &photo = photos.at(i % photos.size());
        const QString name = folder + QStringLiteral("/%1-%2").arg(i, 4, 10, QLatin1Char('0')).arg(photo.fileName());
        if (!QFile::link(photo.absoluteFilePath(), name))
            return {};
        files.append(name);
    }
    return files;
}

struct Pass {
    double longestStallMs = 0;
    double scrollMs = 0;
    double peakMB = 0;
    double thumbnails = 0;
    QString slowestEvent; ///< the event that took longest, and how long
};

/** One pass in this process: display mode 2 (thumbnails) or 0 (file names). */
Pass runPass(const QStringList &files, const QString &cacheFolder, int mode)
{
    ThumbnailGridView grid;
    grid.source()->setSharedCache(false); // the desktop's thumbnails stay untouched
    grid.source()->setDiskCacheDirectory(cacheFolder);
    grid.setDisplayMode(mode);
    grid.resize(900, 700);
    grid.show();
    grid.setFiles(files);
    QApplication::processEvents();
    // The first paint loads fonts and icon themes once per run; the scroll is measured after it.
    grid.viewport()->repaint();
    QApplication::processEvents();

    Pass pass;
    QElapsedTimer gap;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        pass.longestStallMs = std::max(pass.longestStallMs, double(gap.nsecsElapsed()) / 1e6);
        gap.restart();
    });
    QScrollBar *bar = grid.verticalScrollBar();
    QTimer frame;
    frame.setTimerType(Qt::PreciseTimer);
    frame.setInterval(FrameMs);
    QObject::connect(&frame, &QTimer::timeout, [&] {
        bar->setValue(bar->value() + 1);
        grid.viewport()->repaint(); // a frame as the screen would show it
    });
    QElapsedTimer scroll;
    scroll.start();
    auto *timed = static_cast<TimedApplication *>(qApp);
    timed->watch(true);
    gap.start();
    tick.start();
    frame.start();
    while (bar->value() < bar->maximum() && scroll.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    frame.stop();
    pass.scrollMs = double(scroll.nsecsElapsed()) / 1e6;
    // The rows at the bottom fill in; the event loop is still watched meanwhile.
    QElapsedTimer fill;
    fill.start();
    while (!grid.source()->isIdle() && fill.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        grid.viewport()->repaint();
    }
    tick.stop();
    pass.thumbnails = grid.source()->producedCount(ThumbnailOrigin::Decoded)
        + grid.source()->producedCount(ThumbnailOrigin::ExifThumbnail);
    pass.peakMB = peakMemoryMB();
    timed->watch(false);
    pass.slowestEvent = timed->slowest + QStringLiteral(" (%1 ms); most processor time in one event %2 ms")
                                             .arg(timed->slowestMs)
                                             .arg(timed->longestCpuMs);
    return pass;
}

Pass runChild(const QString &folder, const QString &cache, int mode)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--pass"), QString::number(mode), folder, cache});
    Pass pass;
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return pass;
    const QStringList lines = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(u'\n');
    const QStringList values = lines.value(0).split(u' ');
    pass.slowestEvent = lines.value(1);
    if (values.size() == 4) {
        pass.longestStallMs = values.at(0).toDouble();
        pass.scrollMs = values.at(1).toDouble();
        pass.peakMB = values.at(2).toDouble();
        pass.thumbnails = values.at(3).toDouble();
    }
    return pass;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args.at(1) == u"--pass") {
        QStringList files;
        const QDir folder(args.at(3));
        for (const QString &name : folder.entryList(QDir::Files | QDir::System, QDir::Name))
            files.append(folder.filePath(name));
        const Pass pass = runPass(files, args.at(4), args.at(2).toInt());
        out << pass.longestStallMs << ' ' << pass.scrollMs << ' ' << pass.peakMB << ' ' << pass.thumbnails << '\n'
            << pass.slowestEvent << '\n';
        return 0;
    }

    QTemporaryDir folder;
    const QStringList files = makePhotoFolder(folder.path());
    if (files.isEmpty()) {
        out << "skipped: no photos in " << MAVO_CORPUS_DIR << "/photos\n";
        return 0;
    }
    constexpr int Runs = 3;
    std::vector<Pass> names, thumbs;
    for (int i = 0; i < Runs; ++i) {
        QTemporaryDir cache; // a cold thumbnail cache each time: every picture is decoded anew
        names.push_back(runChild(folder.path(), cache.path(), 0));
        QTemporaryDir cache2;
        thumbs.push_back(runChild(folder.path(), cache2.path(), 2));
    }
    const auto medianOf = [](const std::vector<Pass> &passes, double Pass::*field) {
        std::vector<double> values;
        for (const Pass &pass : passes)
            values.push_back(pass.*field);
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    };
    const double nameStall = medianOf(names, &Pass::longestStallMs);
    const double thumbStall = medianOf(thumbs, &Pass::longestStallMs);
    const double nameMB = medianOf(names, &Pass::peakMB);
    const double thumbMB = medianOf(thumbs, &Pass::peakMB);
    std::vector<double> worst;
    for (const Pass &pass : thumbs)
        worst.push_back(pass.longestStallMs);
    out << PhotoCount << " photos, scrolled one row per " << FrameMs << " ms frame, median of " << Runs << " runs\n";
    out << "file names only:  longest stall " << nameStall << " ms, peak memory " << nameMB << " MB\n";
    out << "thumbnails:       longest stall " << thumbStall << " ms (ratio " << thumbStall / nameStall
        << "), worst run " << *std::max_element(worst.begin(), worst.end()) << " ms, peak memory " << thumbMB
        << " MB (ratio " << thumbMB / nameMB << "), " << medianOf(thumbs, &Pass::thumbnails)
        << " thumbnails made\n";
    out << "slowest event with thumbnails, each run:";
    for (const Pass &pass : thumbs)
        out << ' ' << pass.slowestEvent << ';';
    out << "\n";
    out << "goals: stall <= 16 ms " << (thumbStall <= 16 ? "met" : "MISSED") << ", memory < 250 MB "
        << (thumbMB < 250 ? "met" : "MISSED") << "\n";
    return 0;
}
