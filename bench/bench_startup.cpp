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

#include "processtiming.h"

namespace {

ProcessTiming timeRun(const QString &program, const QStringList &args)
{
    return timeProcess(program, args, 120000);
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
        const ProcessTiming r = timeRun(reference, referenceArgs);
        const ProcessTiming v = timeRun(viewer, viewerArgs);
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
