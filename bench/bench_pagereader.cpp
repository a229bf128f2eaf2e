// SPDX-License-Identifier: GPL-3.0-or-later
// How much reading a page costs beyond parsing its INI text: a page of 60
// objects whose files exist in a project folder of 500 files, read again and
// again. Prints the time of each variant as a ratio to the parse alone.
#include <cstdio>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "storage/inifile.h"
#include "storage/pagereader.h"

namespace {

// Builds the INI text of a page of 60 objects, creates 500 empty files in a temporary project
// folder, and then times three loops of 300 runs each. The first loop only parses the text. The
// second parses it and reads it with a PageReader that resolves file names. The third does the
// same with resolveFileNames turned off. Every run parses into a fresh IniFile, so the parse cost
// is inside all three times, and each result is printed as a ratio to the parse alone. A running
// sink adds up section and object counts so that the work of every run is used.
QByteArray makePage(int objects)
{
    // Indexed with i % 6, so item 1 is a Label, item 6 an Image and item 60 an Image again.
    static const char *const Kinds[] = {"Image", "Label", "Rich Text", "Sound Button", "Clip Art", "Shape"};
    QByteArray text;
    for (int i = 1; i <= objects; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Left is i * 10 % 900, which stays between 10 and 600 for 60 items. The FileName ends in
        // file<n>.jpg, matching a file created in main for every n up to 500.
        text += "[Item_" + n + "]\r\nAngle=0\r\nShadowDepth=0\r\nShadowColor=clGray\r\nFontName=Arial\r\n"
                "FontSize=12\r\nFontStyle=B--\r\nFontColor=clBlack\r\nSecond_Angle=0\r\nSecond_ShadowDepth=0\r\n"
                "Second_ShadowColor=clGray\r\nSecond_FontName=Arial\r\nSecond_FontSize=10\r\nSecond_FontStyle=---\r\n"
                "Second_FontColor=clBlack\r\nImageTwoColorBorder=True\r\nImageInnerBorderWidth=20\r\n"
                "ImageInnerBorderColor=clWhite\r\nImageOuterBorderWidth=1\r\nImageOuterBorderColor=clBlack\r\n"
                "ImageShadowRadius=5\r\nImageShadowOffset=4\r\nImageShadowColor=$00404040\r\nItemType="
                + QByteArray(Kinds[i % 6]) + "\r\nLeft=" + QByteArray::number(i * 10 % 900) + "\r\nTop=100\r\n"
                "Width=200\r\nHeight=150\r\nVertical=0\r\nHorizontal=0\r\nRelatedFileName=\r\nCaption=Caption " + n
                + "\r\nCaption2=\r\nFileName=C:\\My Albums\\Trip\\file" + n + ".jpg\r\nHorzPos=0\r\nVertPos=0\r\n"
                "GroupID=0\r\nAutostart=False\r\nTransparent=False\r\nbOption1=False\r\nbOption2=False\r\n"
                "bOption3=False\r\nbOption4=False\r\nbOption5=False\r\nDisplayAngle=0\r\nLinkType=-1\r\n"
                "LinkRelatedFile=\r\nLinkLinkedPage=0\r\n";
    }
    // The PageInfo section comes after all items, and its Items count equals the number of items
    // written.
    text += "[PageInfo]\r\nAlbumVersion=50\r\nItems=" + QByteArray::number(objects)
            + "\r\nPageDelay=0\r\nPageTransition=-1\r\nPageDesignHeight=600\r\nPageDesignWidth=800\r\n";
    return text;
}

template<typename F>
double nsPerRun(int runs, F &&work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        work();
    // This is an average over all runs in nanoseconds, with no warm-up run left out.
    return double(timer.nsecsElapsed()) / runs;
}

} // namespace

int main()
{
    QTemporaryDir project;
    if (!project.isValid())
        return 1;
    // Opening each file write-only creates it empty, and the file closes when f leaves scope at
    // the end of the iteration.
    for (int i = 1; i <= 500; ++i) {
        QFile f(project.filePath(QStringLiteral("file%1.jpg").arg(i)));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
    }
    const QByteArray page = makePage(60);
    PageReadContext context;
    context.metrics = PageMetrics{1000, 700, 74};
    context.resolver.setProjectFolder(project.path());
    // The copy keeps the same metrics and project folder and differs only in resolveFileNames. The
    // gap between the two read ratios therefore comes from resolving names alone.
    PageReadContext textOnly = context;
    textOnly.resolveFileNames = false;

    const int runs = 300;
    // Printed as the checksum, so the results of every run are used.
    qsizetype sink = 0;
    const double parse = nsPerRun(runs, [&] {
        IniFile ini;
        ini.parse(page);
        sink += ini.sectionNames().size();
    });
    const double full = nsPerRun(runs, [&] {
        IniFile ini;
        ini.parse(page);
        sink += PageReader(context).read(ini).objects.size();
    });
    const double texts = nsPerRun(runs, [&] {
        IniFile ini;
        ini.parse(page);
        sink += PageReader(textOnly).read(ini).objects.size();
    });
    std::printf("page of 60 objects, %d runs (checksum %lld)\n", runs, static_cast<long long>(sink));
    std::printf("parse only (reference)          1.00  (%.0f us)\n", parse / 1000);
    std::printf("parse + read, names resolved    %.2f\n", full / parse);
    std::printf("parse + read, names as stored   %.2f\n", texts / parse);
    return 0;
}
