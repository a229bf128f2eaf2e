// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a generated 300-page album with the contents panel showing page
// thumbnails, against opening it without the panel, in the same run: the
// panel beside a bare widget, and the viewer's whole window (settings,
// album, first page, panel) up to its first painting. Also how long the
// visible thumbnails take to fill in and the longest pause of the event
// loop meanwhile (the panel must stay responsive).
#include <algorithm>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include "base/messageservice.h"
#include "contents/pagethumbnailloader.h"
#include "contents/ui/contentspanel.h"
#include "shell/settingsstore.h"
#include "shell/ui/mainwindow.h"
#include "storage/albumdocument.h"

namespace {

constexpr int PageCount = 300;

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

/** An album of @p pages pages, every fifth one a chapter, each with a coloured background and a label. */
QString writeAlbum(const QString &folder, int pages)
{
    if (!writeFile(folder + QStringLiteral("/Bench.alp"), "[General]\r\nAlbumVersion=50\r\nAlbumName=Bench\r\n"))
        return {};
    QByteArray index;
    for (int i = 0; i < pages; ++i) {
        const QByteArray name = "Bench" + QByteArray::number(i).rightJustified(4, '0') + ".pag";
        const QByteArray title = i % 5 == 0 ? "Chapter " + QByteArray::number(i / 5) : QByteArray("[Album Page]");
        index += title + "                    {" + name + "}\r\n";
        const QByteArray colour = "$00" + QByteArray::number(0x203040 + i * 0x010203 % 0xffffff, 16).rightJustified(6, '0');
        const QByteArray page = "[PageInfo]\r\nAlbumVersion=50\r\nItems=1\r\n[Page_Style]\r\nBackgroundStyle=1\r\n"
                                  "BackgroundColor1=" + colour + "\r\nBackgroundColor2=clWhite"
                                + "\r\n[Item_1]\r\nItemType=3\r\nLeft=100\r\nTop=100\r\nWidth=600\r\nHeight=200\r\n"
                                  "Caption=Page "
                                + QByteArray::number(i) + "\r\nFontSize=28\r\n";
        if (!writeFile(folder + u'/' + QString::fromLatin1(name), page))
            return {};
    }
    if (!writeFile(folder + QStringLiteral("/Benchpidx.dat"), index))
        return {};
    return folder + QStringLiteral("/Bench.alp");
}

struct Run {
    double openMs = 0;     // album opened and the window painted
    double fillMs = 0;     // the visible thumbnails are in (panel only)
    double longestGapMs = 0; // the longest pause of the event loop while they fill in
};

Run openOnce(const QString &albumPath, const QString &cacheFolder, bool withPanel)
{
    Run run;
    QElapsedTimer timer;
    timer.start();
    RecordingMessageService messages;
    AlbumDocument album;
    if (album.openAlbum(albumPath, false, AlbumOpenDefaults(), messages) != AlbumDocument::OpenResult::Opened)
        qFatal("the generated album did not open");
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    PageThumbnailLoader loader;
    ContentsPanel *panel = nullptr;
    if (withPanel) {
        panel = new ContentsPanel(&window);
        loader.setAlbum(album, cacheFolder, QSize(800, 600));
        panel->setThumbnailLoader(&loader);
        panel->setDisplayMode(ContentsPanel::Thumbnails);
        panel->updateContents(album.pages());
        panel->selectPage(0);
        layout->addWidget(panel);
    }
    layout->addWidget(new QLabel(QStringLiteral("page"), &window), 1);
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    window.grab(); // painted once, as the reader sees it
    run.openMs = double(timer.nsecsElapsed()) / 1e6;
    if (!panel)
        return run;

    // Fill-in: until every row in view has its thumbnail, watching the event loop's pauses.
    QListView *view = panel->thumbnailView();
    auto visibleDone = [&] {
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QRect rect = view->visualRect(view->model()->index(row, 0));
            if (!rect.intersects(view->viewport()->rect()))
                break;
            if (loader.state(row) == PageThumbnailLoader::State::Pending
                || loader.state(row) == PageThumbnailLoader::State::Unknown)
                return false;
        }
        return true;
    };
    QElapsedTimer gap;
    gap.start();
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        run.longestGapMs = std::max(run.longestGapMs, double(gap.nsecsElapsed()) / 1e6);
        gap.restart();
    });
    tick.start();
    QElapsedTimer fill;
    fill.start();
    while (!visibleDone() && fill.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        view->viewport()->repaint();
    }
    run.fillMs = double(fill.nsecsElapsed()) / 1e6;
    return run;
}

/** The viewer's window opening @p albumPath, up to its first painting, with the panel's thumbnails or without the panel. */
double openWindowOnce(const QString &albumPath, const QString &configFolder, bool withPanel)
{
    const QString settingsFile = configFolder + QStringLiteral("/Mavo Album.ini");
    QFile::remove(settingsFile);
    {
        QSettings ini(settingsFile, QSettings::IniFormat);
        ini.setValue(QStringLiteral("ShowViewingHelp"), QStringLiteral("False"));
        ini.setValue(QStringLiteral("ContentsPanelDisplay"), withPanel ? 2 : 0);
    }
    QElapsedTimer timer;
    timer.start();
    RecordingMessageService messages;
    MainWindow window(albumPath);
    window.setMessageService(&messages);
    window.setSettingsStore(SettingsStore(settingsFile, configFolder + QStringLiteral("/Common.ini"), configFolder));
    QEventLoop started;
    QObject::connect(&window, &MainWindow::startupFinished, &started, &QEventLoop::quit);
    QTimer::singleShot(0, &window, &MainWindow::start);
    started.exec();
    // The idle passes open the first page and show the panel; then the window is painted once.
    auto *panel = window.findChild<ContentsPanel *>();
    QElapsedTimer settle;
    settle.start();
    do {
        QApplication::processEvents();
    } while ((!panel || panel->isVisible() != withPanel) && settle.elapsed() < 5000);
    window.grab();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!window.session().isAlbumOpen() || !panel || panel->isVisible() != withPanel)
        qFatal("the viewer window did not open the album as asked (open %d, panel %d, wanted %d)", int(window.session().isAlbumOpen()), panel ? int(panel->isVisible()) : -1, int(withPanel));
    window.close();
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The viewer's window keeps its caches and data in folders of this run.
    QTemporaryDir home;
    for (const char *name : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        qputenv(name, (home.path() + u'/' + QString::fromLatin1(name)).toUtf8());
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QTemporaryDir cache;
    const QString album = writeAlbum(folder.path(), PageCount);
    if (album.isEmpty())
        qFatal("could not write the album");
    QTextStream out(stdout);
    constexpr int Runs = 5;
    std::vector<double> without, with, fill, gaps;
    openOnce(album, cache.path() + u'/', false); // warm the file cache
    for (int i = 0; i < Runs; ++i) {
        without.push_back(openOnce(album, cache.path() + u'/', false).openMs);
        // A fresh cache folder each time: every thumbnail is drawn anew.
        QTemporaryDir fresh;
        const Run run = openOnce(album, fresh.path() + u'/', true);
        with.push_back(run.openMs);
        fill.push_back(run.fillMs);
        gaps.push_back(run.longestGapMs);
    }
    std::vector<double> windowWithout, windowWith;
    QTemporaryDir config;
    openWindowOnce(album, config.path(), false); // fonts, styles and plug-ins loaded once
    for (int i = 0; i < Runs; ++i) {
        windowWithout.push_back(openWindowOnce(album, config.path(), false));
        windowWith.push_back(openWindowOnce(album, config.path(), true));
    }
    const double a = median(without);
    const double b = median(with);
    out << "album of " << PageCount << " pages, median of " << Runs << " runs\n";
    out << "open and paint without the panel: " << a << " ms\n";
    out << "open and paint with the thumbnail panel: " << b << " ms (ratio " << b / a << ")\n";
    const double wa = median(windowWithout);
    const double wb = median(windowWith);
    out << "viewer window opened and painted without the panel: " << wa << " ms\n";
    out << "viewer window opened and painted with the thumbnail panel: " << wb << " ms (ratio " << wb / wa << ")\n";
    out << "visible thumbnails drawn in the background: " << median(fill) << " ms\n";
    out << "longest event-loop pause while they fill in: " << median(gaps) << " ms\n";
    out << "album folder left without thumbnails: "
        << (QDir(folder.path()).entryList({QStringLiteral("*thumb.jpg")}).isEmpty() ? "yes" : "NO") << "\n";
    return 0;
}
