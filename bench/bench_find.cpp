// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a rare word in a long album: "mavoview --find" against
// "grep -ril WORD" over the same folder, measured in turn in the same run;
// the time until the first hit is listed (by the command, and by the search
// runner the Find dialog uses); and the peak memory of "--find" at 100 and
// at the full number of pages (measured with GNU time).
//
// The album is generated into a temporary folder: pages of about ten
// objects each (labels, links, pictures, shapes, buttons, clip art; every
// section with the full set of keys the editor writes), one page in five
// with a rich-text file. The rare word is on three pages, at a tenth, half
// and nine tenths of the album (a label, a rich text, a picture's name).
//
//   bench_find [pages] [runs]     (default 1000 pages, 5 runs each)
//   bench_find --write FOLDER PAGES
//                                 only writes such an album into FOLDER
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "base/messageservice.h"
#include "find/textsearchrunner.h"
#include "processtiming.h"
#include "storage/albumdocument.h"

extern char **environ;

namespace {

const QByteArray RareWord = "Quetzalcoatl";

const char *const Words[] = {"summer", "holiday", "beach", "mountain", "friends", "family", "garden", "evening",
                              "morning", "harbour", "village", "market", "church", "river", "bridge", "castle",
                              "picnic", "sunset", "walk", "birthday", "wedding", "snow", "autumn", "lake"};

QByteArray words(int seed, int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ' ';
        text += Words[(seed * 7 + i * 13) % int(std::size(Words))];
    }
    return text;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// One object section with the keys the editor writes for every kind.
QByteArray section(int item, const QByteArray &type, const QByteArray &caption, const QByteArray &fileName)
{
    QByteArray s = "[Item_" + QByteArray::number(item) + "]\r\n";
    for (const QByteArray &prefix : {QByteArray(), QByteArray("Second_")})
        s += prefix + "Angle=0\r\n" + prefix + "ShadowDepth=0\r\n" + prefix + "ShadowColor=clGray\r\n" + prefix
             + "FontName=Arial\r\n" + prefix + "FontSize=12\r\n" + prefix + "FontStyle=---\r\n" + prefix
             + "FontColor=clBlack\r\n";
    s += "ImageTwoColorBorder=False\r\nImageInnerBorderWidth=1\r\nImageInnerBorderColor=clBlack\r\n"
         "ImageOuterBorderWidth=6\r\nImageOuterBorderColor=clWhite\r\nImageShadowRadius=5\r\n"
         "ImageShadowOffset=5\r\nImageShadowColor=clGray\r\n";
    s += "ItemType=" + type + "\r\nLeft=" + QByteArray::number(40 + item * 50) + "\r\nTop="
         + QByteArray::number(30 + item * 60) + "\r\nWidth=300\r\nHeight=200\r\nVertical=0\r\nHorizontal=3\r\n"
         "RelatedFileName=\r\nCaption=" + caption + "\r\nCaption2=\r\nFileName=" + fileName
         + "\r\nHorzPos=0\r\nVertPos=0\r\nGroupID=0\r\nAutostart=False\r\nTransparent=True\r\n"
           "bOption1=False\r\nbOption2=False\r\nbOption3=False\r\nbOption4=False\r\nbOption5=False\r\n"
           "DisplayAngle=0\r\nLinkType=-1\r\nLinkRelatedFile=\r\nLinkLinkedPage=0\r\n";
    return s;
}

QByteArray richText(int seed, bool rare)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                     "{\\f1\\fswiss\\fcharset0 Tahoma;}}{\\colortbl ;\\red0\\green0\\blue128;}\r\n"
                     "\\viewkind4\\uc1\\pard\\lang2057\\f0\\fs20 ";
    for (int p = 0; p < 12; ++p) {
        rtf += "\\b " + words(seed + p, 2) + "\\b0  " + words(seed * 3 + p, 18) + " caf\\'e9 "
               + (rare && p == 7 ? RareWord + " " : QByteArray()) + "{\\cf1\\i " + words(seed + 2 * p, 5)
               + "}\\par\r\n";
    }
    return rtf + "}\r\n";
}

// An album of @p pages pages in @p folder; false when it cannot be written.
bool writeAlbum(const QString &folder, int pages)
{
    const QDir out(folder);
    if (!out.mkpath(QStringLiteral(".")))
        return false;
    QByteArray index;
    const int rareLabel = pages / 10, rareText = pages / 2, rarePicture = pages * 9 / 10;
    for (int i = 0; i < pages; ++i) {
        const QByteArray number = QByteArray::number(i).rightJustified(4, '0');
        QByteArray page;
        int item = 0;
        page += section(++item, "Shape", "", "");
        page += section(++item, "Label", (i == rareLabel ? RareWord + " " : QByteArray()) + words(i, 4), "");
        for (int k = 0; k < 3; ++k) {
            const QByteArray photo = (i == rarePicture && k == 1 ? RareWord : "IMG_") + number
                                     + QByteArray::number(k) + ".jpg";
            page += section(++item, "Image", words(i + k, 3), "C:\\My Pictures\\2006\\" + photo);
        }
        page += section(++item, "Link", words(i + 5, 2), "");
        page += section(++item, "Clip Art", words(i + 9, 2), "C:\\Clipart\\star.wmf");
        page += section(++item, "Sound Button", "", "C:\\Music\\waves" + number + ".wav");
        page += section(++item, "Button", "Next", "");
        if (i % 5 == 0) {
            const QString rtfName = QStringLiteral("Text%1.rtf").arg(i, 4, 10, QLatin1Char('0'));
            page += section(++item, "Rich Text", "", "C:\\Albums\\Long\\" + rtfName.toLatin1());
            if (!writeFile(out.filePath(rtfName), richText(i, i / 5 == rareText / 5)))
                return false;
        } else {
            page += section(++item, "Label", words(i + 11, 6), "");
        }
        page += "[PageInfo]\r\nAlbumVersion=50\r\nItems=" + QByteArray::number(item) + "\r\nName=\r\n"
                "PageDelay=0\r\nPageTransition=-1\r\nPageAutoCreated=False\r\n";
        const QString name = QStringLiteral("Long%1.pag").arg(QString::fromLatin1(number));
        if (!writeFile(out.filePath(name), page))
            return false;
        const QByteArray title = i % 10 == 0 ? words(i, 2) : QByteArray("[Album Page]");
        index += title + "                    {C:\\Albums\\Long\\" + name.toLatin1() + "}\r\n";
    }
    return writeFile(out.filePath(QStringLiteral("Longpidx.dat")), index)
           && writeFile(out.filePath(QStringLiteral("Long.alp")),
                        "[General]\r\nAlbumVersion=50\r\nAlbumName=Long\r\nAlbumIndexFile=Longpidx.dat\r\n");
}

struct Measured {
    double wallMs = -1;
    double cpuMs = -1; // user and system time
    int status = -1;
};

// Runs @p program with its output thrown away and returns its wall time,
// its processor time and its exit status.
Measured spawn(const QString &program, const QStringList &args)
{
    std::vector<QByteArray> storage;
    storage.push_back(program.toLocal8Bit());
    for (const QString &a : args)
        storage.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    Measured m;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) {
            m.wallMs = double(timer.nsecsElapsed()) / 1e6;
            m.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                      + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
            m.status = WEXITSTATUS(status);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return m;
}

// The peak resident memory of @p program in KB, -1 when it cannot be told.
// A child's own figure from wait4() is no good here: a process started from
// this one inherits this one's peak, as large as the generated album. GNU
// time, a small process, starts it instead and reports its peak alone.
long peakKb(const QString &program, const QStringList &args)
{
    const QString time = QStringLiteral("/usr/bin/time");
    if (!QFileInfo(time).isExecutable())
        return -1;
    QTemporaryDir report;
    const QString out = report.filePath(QStringLiteral("peak"));
    const QStringList timed = QStringList{QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), out, program}
                              + args;
    if (!report.isValid() || spawn(time, timed).status != 0)
        return -1;
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const long kb = file.readAll().trimmed().split('\n').last().toLong(&ok);
    return ok ? kb : -1;
}

// Time from starting "--find" until its first hit line has arrived.
double firstHitMs(const QString &album)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(MAVOVIEW_PATH), {QStringLiteral("--find"), album, QString::fromLatin1(RareWord)});
    QByteArray out;
    while (!out.contains("\n    {") && process.waitForReadyRead(60000))
        out += process.readAllStandardOutput();
    const double ms = out.contains("\n    {") ? double(timer.nsecsElapsed()) / 1e6 : -1;
    process.waitForFinished(60000);
    return ms;
}

// Time from starting the Find dialog's search runner until its first hit arrives, and until it ends.
std::pair<double, double> runnerMs(const QString &album)
{
    RecordingMessageService messages;
    AlbumDocument document;
    if (document.openAlbum(album, false, {}, messages) != AlbumDocument::OpenResult::Opened)
        return {-1, -1};
    TextSearchRunner runner;
    runner.setSearch(AlbumTextSearch::forDocument(document));
    QElapsedTimer timer;
    double first = -1, all = -1;
    QObject::connect(&runner, &TextSearchRunner::hitFound, [&] {
        if (first < 0)
            first = double(timer.nsecsElapsed()) / 1e6;
    });
    QObject::connect(&runner, &TextSearchRunner::finished, [&] { all = double(timer.nsecsElapsed()) / 1e6; });
    timer.start();
    runner.start(QString::fromLatin1(RareWord), false);
    while (all < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    runner.waitForThreads(60000);
    return {first, all};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // rich text is read into text documents
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == u"--write")
        return args.size() == 3 && writeAlbum(args.at(1), args.at(2).toInt()) ? 0 : 2;
    const int pages = args.size() > 0 ? args.at(0).toInt() : 1000;
    const int runs = args.size() > 1 ? args.at(1).toInt() : 5;
    QTemporaryDir work;
    if (!work.isValid() || pages < 10 || runs < 1)
        return 1;
    const QString folder = work.filePath(QStringLiteral("long"));
    const QString small = work.filePath(QStringLiteral("small"));
    if (!writeAlbum(folder, pages) || !writeAlbum(small, 100)) {
        std::fprintf(stderr, "cannot write the albums\n");
        return 1;
    }
    const QString album = folder + QStringLiteral("/Long.alp");
    const QString viewer = QStringLiteral(MAVOVIEW_PATH);
    const QStringList findArgs{QStringLiteral("--find"), album, QString::fromLatin1(RareWord)};
    const QStringList grepArgs{QStringLiteral("-ril"), QString::fromLatin1(RareWord), folder};
    // One unmeasured round fills the disk cache for both.
    spawn(QStringLiteral("grep"), grepArgs);
    spawn(viewer, findArgs);
    const QStringList startArgs{QStringLiteral("--version")};
    std::vector<double> grepWall, grepCpu, findWall, findCpu, startWall, startCpu, firstHit, runnerFirst, runnerAll;
    for (int i = 0; i < runs; ++i) { // in turn, so all see the same machine load
        const Measured g = spawn(QStringLiteral("grep"), grepArgs);
        const Measured f = spawn(viewer, findArgs);
        const Measured v = spawn(viewer, startArgs);
        if (g.status != 0 || f.status != 0 || v.status != 0) {
            std::fprintf(stderr, "a run failed or found nothing (grep %d, --find %d)\n", g.status, f.status);
            return 1;
        }
        grepWall.push_back(g.wallMs);
        grepCpu.push_back(g.cpuMs);
        findWall.push_back(f.wallMs);
        findCpu.push_back(f.cpuMs);
        startWall.push_back(v.wallMs);
        startCpu.push_back(v.cpuMs);
        firstHit.push_back(firstHitMs(album));
        const auto [first, all] = runnerMs(album);
        runnerFirst.push_back(first);
        runnerAll.push_back(all);
    }
    const long peakSmall = peakKb(viewer, {QStringLiteral("--find"), small + QStringLiteral("/Long.alp"),
                                           QString::fromLatin1(RareWord)});
    const long peakLarge = peakKb(viewer, findArgs);
    const long grepPeak = peakKb(QStringLiteral("grep"), grepArgs);

    const double gw = median(grepWall), gc = median(grepCpu);
    std::printf("finding a rare word in a %d-page album (%d rich-text files), median of %d runs\n", pages,
                (pages + 4) / 5, runs);
    std::printf("                                                  wall (ms)        processor (ms)\n");
    std::printf("grep -ril WORD FOLDER (reference)              1.00 (%7.1f)    1.00 (%7.1f)\n", gw, gc);
    std::printf("mavoview --find ALBUM WORD                     %5.2f (%7.1f)   %5.2f (%7.1f)\n", median(findWall) / gw,
                median(findWall), median(findCpu) / gc, median(findCpu));
    std::printf("mavoview --version (start-up alone)            %5.2f (%7.1f)   %5.2f (%7.1f)\n", median(startWall) / gw,
                median(startWall), median(startCpu) / gc, median(startCpu));
    std::printf("the Find dialog's search, in process           %5.2f (%7.1f)\n", median(runnerAll) / gw,
                median(runnerAll));
    std::printf("first hit: --find from its start %.1f ms; the dialog's search %.1f ms\n", median(firstHit),
                median(runnerFirst));
    std::printf("peak memory of --find: 100 pages %ld KB, %d pages %ld KB (grep: %ld KB; -1: no /usr/bin/time)\n",
                peakSmall, pages, peakLarge, grepPeak);
    return 0;
}
