// SPDX-License-Identifier: GPL-3.0-or-later
// A forward page turn at 1280 x 960 onto a page of twelve photographs: the
// time from the request to the finished next page (the page read, its
// objects built, the page painted), with the next page's pictures prepared
// in the background beforehand and, as the reference in the same run,
// without (a cold page, as every turn was before).
//
// Usage: bench_prefetch [photo-folder] [rounds]

#include "base/messageservice.h"
#include "page/pagescene.h"
#include "page/pagesnapshot.h"
#include "storage/albumdocument.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const QSize kSurface(1280, 960);

bool write(const QDir &dir, const QString &name, const QByteArray &data)
{
    QFile f(dir.filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

/** An album of a cover and one page with @p photos in a 4 x 3 grid of framed pictures. */
bool makeAlbum(const QDir &dir, const QStringList &photos)
{
    QByteArray page;
    for (int i = 0; i < photos.size(); ++i) {
        const QString name = QStringLiteral("photo%1.jpg").arg(i);
        if (!QFile::copy(photos.at(i), dir.filePath(name)))
            return false;
        const int col = i % 4, row = i / 4;
        page += "[Item_" + QByteArray::number(i + 1) + "]\r\nItemType=Image\r\nLeft=" + QByteArray::number(30 + col * 310)
                + "!\r\nTop=" + QByteArray::number(20 + row * 310) + "!\r\nWidth=290!\r\nHeight=290!\r\nFileName="
                + name.toUtf8() + "\r\nbOption1=False\r\nbOption2=True\r\n";
    }
    page += "[PageInfo]\r\nItems=" + QByteArray::number(photos.size()) + "\r\n";
    return write(dir, QStringLiteral("B.alp"), "[General]\r\nAlbumVersion=50\r\n")
           && write(dir, QStringLiteral("Bpidx.dat"), "Cover {C:\\b\\B0000.pag}\r\n>Photos {C:\\b\\B0001.pag}\r\n")
           && write(dir, QStringLiteral("B0000.pag"), "[PageInfo]\r\nItems=0\r\n")
           && write(dir, QStringLiteral("B0001.pag"), page);
}

/** Milliseconds from the request to the painted page 1, the cover being on display. */
double turnMs(const AlbumDocument &album, const QDir &dir, bool prefetch)
{
    PageScene scene;
    scene.setAlbum(&album, kSurface.height());
    scene.loadPage(dir.filePath(QStringLiteral("B0000.pag")), 0, false, kSurface);
    if (prefetch) {
        scene.prefetchPage(1, kSurface);
        scene.waitForPrefetch(); // the reader looks at the cover meanwhile
    }
    QElapsedTimer timer;
    timer.start();
    scene.loadPage(dir.filePath(QStringLiteral("B0001.pag")), 1, false, kSurface);
    const QImage page = renderPageSnapshot(scene, kSurface);
    const double ms = timer.nsecsElapsed() / 1e6;
    return page.isNull() ? -1 : ms;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString folder = args.value(1, QStringLiteral(MAVO_CORPUS_DIR "/photos"));
    const int rounds = std::max(1, args.value(2, QStringLiteral("3")).toInt());
    QStringList photos;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        photos << QDir(folder).filePath(name);
    photos = photos.mid(0, 12);
    if (photos.size() < 12) {
        std::fprintf(stderr, "need 12 JPEG photos in %s\n", qPrintable(folder));
        return 2;
    }
    QTemporaryDir temp;
    const QDir dir(temp.path());
    if (!temp.isValid() || !makeAlbum(dir, photos)) {
        std::fprintf(stderr, "cannot make the album in %s\n", qPrintable(temp.path()));
        return 1;
    }
    RecordingMessageService messages;
    AlbumDocument album;
    if (album.openAlbum(dir.filePath(QStringLiteral("B.alp")), false, {}, messages) != AlbumDocument::OpenResult::Opened) {
        std::fprintf(stderr, "the album does not open\n");
        return 1;
    }
    double cold = 1e9, prefetched = 1e9;
    for (int round = 0; round < rounds; ++round) {
        cold = std::min(cold, turnMs(album, dir, false));
        prefetched = std::min(prefetched, turnMs(album, dir, true));
    }
    std::printf("forward turn onto a page of 12 photos at %dx%d, best of %d\n", kSurface.width(), kSurface.height(),
                rounds);
    std::printf("reference: cold page          %8.1f ms\n", cold);
    std::printf("next page prepared beforehand %8.1f ms  ratio %.3f x cold\n", prefetched, prefetched / cold);
    std::printf("goal: prepared page within one frame (16 ms): %s\n", prefetched <= 16 ? "met" : "NOT met");
    return 0;
}
