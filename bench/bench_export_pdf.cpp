// SPDX-License-Identifier: GPL-3.0-or-later
// What it costs to print the example album into a PDF file
// ("mavoview --export-pdf"), per page and in file size, against drawing the
// same pages into PNG files with "mavoview --render", measured in turn in the
// same run. Both start the viewer: the album export once for every page, the
// page pictures once per page; the single-page rows compare one page each.
//
//   bench_export_pdf [runs]   (default 5)
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "processtiming.h"

namespace {

constexpr int PageCount = 15; // the example album without a back cover

qint64 folderSize(const QString &folder, const QString &pattern)
{
    qint64 total = 0;
    for (const QFileInfo &file : QDir(folder).entryInfoList({pattern}, QDir::Files))
        total += file.size();
    return total;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 5;
    QTemporaryDir work;
    if (!work.isValid() || runs < 1)
        return 1;
    const QString viewer = QStringLiteral(MAVOVIEW_PATH);
    const QString album = QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp");
    const QString pdf = work.filePath(QStringLiteral("album.pdf"));
    const QString onePdf = work.filePath(QStringLiteral("page.pdf"));
    const auto render = [&](int page) {
        return timeProcess(viewer,
                           {QStringLiteral("--render"), album, QStringLiteral("--page"), QString::number(page),
                            QStringLiteral("--output"), work.filePath(QStringLiteral("page%1.png").arg(page))},
                           120000);
    };
    const QStringList exportArgs{QStringLiteral("--export-pdf"), album, pdf};
    const QStringList onePageArgs{QStringLiteral("--export-pdf"), album, onePdf, QStringLiteral("--pages"),
                                  QStringLiteral("1-1")};
    // One unmeasured round fills the disk cache for both.
    timeProcess(viewer, exportArgs, 300000);
    render(1);
    std::vector<double> exportWall, exportCpu, renderWall, renderCpu, oneExport, oneRender;
    for (int i = 0; i < runs; ++i) { // in turn, so both see the same machine load
        const ProcessTiming e = timeProcess(viewer, exportArgs, 300000);
        double wall = 0, cpu = 0;
        for (int page = 0; page < PageCount; ++page) {
            const ProcessTiming r = render(page);
            if (r.wallMs < 0) {
                std::fprintf(stderr, "--render of page %d failed\n", page);
                return 1;
            }
            wall += r.wallMs;
            cpu += r.cpuMs;
        }
        const ProcessTiming oe = timeProcess(viewer, onePageArgs, 120000);
        const ProcessTiming orr = render(1);
        if (e.wallMs < 0 || oe.wallMs < 0 || orr.wallMs < 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        exportWall.push_back(e.wallMs);
        exportCpu.push_back(e.cpuMs);
        renderWall.push_back(wall);
        renderCpu.push_back(cpu);
        oneExport.push_back(oe.wallMs);
        oneRender.push_back(orr.wallMs);
    }
    const double pdfSize = double(QFileInfo(pdf).size());
    const double pngSize = double(folderSize(work.path(), QStringLiteral("page*.png")));
    std::printf("example album, %d pages, median of %d runs           wall per page (ms)   processor per page (ms)\n",
                PageCount, runs);
    std::printf("--render of every page into PNG files (reference)  1.00 (%6.1f)         1.00 (%6.1f)\n",
                median(renderWall) / PageCount, median(renderCpu) / PageCount);
    std::printf("--export-pdf of the album into one PDF file        %.2f (%6.1f)         %.2f (%6.1f)\n",
                median(exportWall) / median(renderWall), median(exportWall) / PageCount,
                median(exportCpu) / median(renderCpu), median(exportCpu) / PageCount);
    std::printf("one page: --render (reference) %6.0f ms, --export-pdf %.2f (%6.0f ms)\n", median(oneRender),
                median(oneExport) / median(oneRender), median(oneExport));
    std::printf("file size: PNG pages (reference) %.0f kB, PDF %.2f (%.0f kB, %.0f kB per page)\n",
                pngSize / 1024, pdfSize / pngSize, pdfSize / 1024, pdfSize / 1024 / PageCount);
    return 0;
}
