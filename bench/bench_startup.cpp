// SPDX-License-Identifier: GPL-3.0-or-later
// What it costs to start the viewer and draw the example album's first page
// ("mavoview --render"), against a bare Qt program that paints a widget into
// a PNG file, measured in turn in the same run.
//
//   bench_startup [runs]   (default 15)
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

struct Timing {
    double wallMs = -1;
    double cpuMs = -1; // user and system time of the process
};

double childCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

Timing timeRun(const QString &program, const QStringList &args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const double cpuBefore = childCpuMs();
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return {double(timer.nsecsElapsed()) / 1e6, childCpuMs() - cpuBefore};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 15;
    QTemporaryDir work;
    if (!work.isValid() || runs < 1)
        return 1;
    const QString reference = QStringLiteral(STARTUP_REFERENCE_PATH);
    const QStringList referenceArgs{work.filePath(QStringLiteral("reference.png"))};
    const QString viewer = QStringLiteral(MAVOVIEW_PATH);
    const QStringList viewerArgs{QStringLiteral("--render"), QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp"),
                                 QStringLiteral("--page"), QStringLiteral("1"), QStringLiteral("--output"),
                                 work.filePath(QStringLiteral("page.png"))};
    // One unmeasured round fills the disk cache for both.
    timeRun(reference, referenceArgs);
    timeRun(viewer, viewerArgs);
    std::vector<double> refWall, refCpu, viewWall, viewCpu;
    for (int i = 0; i < runs; ++i) { // in turn, so both see the same machine load
        const Timing r = timeRun(reference, referenceArgs);
        const Timing v = timeRun(viewer, viewerArgs);
        if (r.wallMs < 0 || v.wallMs < 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        refWall.push_back(r.wallMs);
        refCpu.push_back(r.cpuMs);
        viewWall.push_back(v.wallMs);
        viewCpu.push_back(v.cpuMs);
    }
    std::printf("start-up and first page, median of %d runs        wall (ms)      processor (ms)\n", runs);
    std::printf("bare Qt widget painted into a PNG (reference)   1.00 (%6.0f)   1.00 (%6.0f)\n", median(refWall),
                median(refCpu));
    std::printf("mavoview --render of the example's first page   %.2f (%6.0f)   %.2f (%6.0f)\n",
                median(viewWall) / median(refWall), median(viewWall), median(viewCpu) / median(refCpu),
                median(viewCpu));
    return 0;
}
