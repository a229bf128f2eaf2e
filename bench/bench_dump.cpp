// SPDX-License-Identifier: GPL-3.0-or-later
// What "--dump" of a long album costs when the stored file names differ from
// the files on disk in letter case (as in albums made on Windows), against
// the same album with exact names, measured in the same run.
//
// Writes two albums of N pages built from the example album's pages into a
// temporary folder, runs "mavoview --dump" on each in turn and prints the
// median times and their ratio.
//
//   bench_dump [pages] [runs]      (default 1000 pages, 5 runs each)
//   bench_dump --write FOLDER PAGES [--case]
//                                  only writes one such album into FOLDER
//                                  (for measuring memory with /usr/bin/time -v)
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "processtiming.h"

namespace {

// The name a file gets on disk: the stored name, or with the case of its
// first letter swapped (the extension stays, so every file keeps its type).
QString diskName(const QString &stored, bool caseDiffers)
{
    if (!caseDiffers || stored.isEmpty())
        return stored;
    QString name = stored;
    const QChar first = name.at(0);
    name[0] = first.isUpper() ? first.toLower() : first.toUpper();
    return name;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An album of @p pages pages in @p folder: the example album's pages in turn,
// its pictures and other files, and an index naming every page file.
bool writeAlbum(const QString &folder, int pages, bool caseDiffers)
{
    const QDir example(QStringLiteral(MAVO_EXAMPLE_DIR));
    const QDir out(folder);
    if (!out.mkpath(QStringLiteral(".")))
        return false;
    QList<QByteArray> examplePages;
    for (const QString &name : example.entryList(QDir::Files)) {
        const QString path = example.filePath(name);
        if (name.endsWith(QLatin1String(".pag")))
            examplePages.append(readFile(path));
        else if (!name.endsWith(QLatin1String(".alp")) && !name.startsWith(u'.') && name != u"Examplepidx.dat"
                 && !QFile::copy(path, out.filePath(diskName(name, caseDiffers))))
            return false;
    }
    if (examplePages.isEmpty())
        return false;
    QByteArray index;
    for (int i = 0; i < pages; ++i) {
        const QString name = QStringLiteral("Album%1.pag").arg(i, 4, 10, QLatin1Char('0'));
        if (!writeFile(out.filePath(diskName(name, caseDiffers)), examplePages.at(i % examplePages.size())))
            return false;
        const QByteArray title = i % 10 == 0 ? ">Chapter " + QByteArray::number(i / 10 + 1) : "[Album Page]";
        index += title + "                    {C:\\My Documents\\My Albums\\Long\\" + name.toLatin1() + "}\r\n";
    }
    QByteArray record = readFile(example.filePath(QStringLiteral("Example.alp")));
    record.replace("Examplepidx.dat", "Albumpidx.dat");
    return !record.isEmpty() && writeFile(out.filePath(diskName(QStringLiteral("Albumpidx.dat"), caseDiffers)), index)
           && writeFile(out.filePath(QStringLiteral("Album.alp")), record);
}

// The time "--dump" of @p album takes; negative when it fails.
ProcessTiming dump(const QString &album)
{
    return timeProcess(QStringLiteral(MAVOVIEW_PATH), {QStringLiteral("--dump"), album}, 600000);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == u"--write") {
        if (args.size() < 3)
            return 2;
        return writeAlbum(args.at(1), args.at(2).toInt(), args.value(3) == u"--case") ? 0 : 1;
    }
    const int pages = args.size() > 0 ? args.at(0).toInt() : 1000;
    const int runs = args.size() > 1 ? args.at(1).toInt() : 5;
    QTemporaryDir work;
    if (!work.isValid() || pages < 1 || runs < 1)
        return 1;
    const QString exact = work.filePath(QStringLiteral("exact"));
    const QString cased = work.filePath(QStringLiteral("case"));
    if (!writeAlbum(exact, pages, false) || !writeAlbum(cased, pages, true)) {
        std::fprintf(stderr, "cannot write the albums (example album at %s)\n", MAVO_EXAMPLE_DIR);
        return 1;
    }
    std::vector<double> exactWall, caseWall, exactCpu, caseCpu;
    for (int i = 0; i < runs; ++i) { // alternating, so both see the same machine load
        for (bool caseDiffers : {false, true}) {
            const ProcessTiming t = dump((caseDiffers ? cased : exact) + QStringLiteral("/Album.alp"));
            if (t.wallMs < 0) {
                std::fprintf(stderr, "--dump failed\n");
                return 1;
            }
            (caseDiffers ? caseWall : exactWall).push_back(t.wallMs);
            (caseDiffers ? caseCpu : exactCpu).push_back(t.cpuMs);
        }
    }
    std::printf("--dump of a %d-page album, median of %d runs   wall (ms)      processor (ms)\n", pages, runs);
    std::printf("exact file names (reference)            1.00 (%6.0f)   1.00 (%6.0f)\n", median(exactWall),
                median(exactCpu));
    std::printf("names differing in letter case          %.2f (%6.0f)   %.2f (%6.0f)\n",
                median(caseWall) / median(exactWall), median(caseWall), median(caseCpu) / median(exactCpu),
                median(caseCpu));
    return 0;
}
