// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/albumjson.h"

#include "base/pagegeometry.h"
#include "output/pagejson.h"
#include "storage/albumdocument.h"
#include "storage/pagereader.h"

namespace AlbumJson {

namespace {

// Lists width before height, so an 800×600 size becomes [800, 600].
QJsonArray sizeArray(const QSize &s)
{
    return QJsonArray{s.width(), s.height()};
}

} // namespace

// Colours are written as hex strings. The file name goes through the resolver as a Texture
// reference, so the JSON shows the checked path rather than the stored name. album() uses this for
// both the cover and the page backgrounds.
QJsonObject background(const PageBackground &bg, const FileResolver &resolver)
{
    return QJsonObject{
        {QStringLiteral("style"), bg.style},
        {QStringLiteral("color1"), bg.color1.toHex()},
        {QStringLiteral("color2"), bg.color2.toHex()},
        {QStringLiteral("file"), resolver.checkedPathFileName(ReferenceKind::Texture, bg.fileName)},
    };
}

// Flattens the album record into one object. Each music entry is resolved as a Media reference in
// stored order. The page-number settings are nested as their own object. The page-turn fields are
// lifted to the top level under shorter keys.
QJsonObject album(const AlbumDocument &document)
{
    const AlbumRecord &r = document.record();
    const FileResolver &resolver = document.resolver();
    QJsonArray music;
    for (const QString &entry : r.music)
        music.append(resolver.checkedPathFileName(ReferenceKind::Media, entry));
    const QJsonObject pageNumber{
        {QStringLiteral("style"), r.pageNumber.style},
        {QStringLiteral("text"), r.pageNumber.text},
        {QStringLiteral("font"), r.pageNumber.fontName},
        {QStringLiteral("size"), r.pageNumber.size},
        {QStringLiteral("color"), r.pageNumber.colour.toHex()},
    };
    return QJsonObject{
        {QStringLiteral("file"), r.albumFileName},
        {QStringLiteral("projectFolder"), r.projectFolder},
        {QStringLiteral("albumRoot"), r.albumRoot},
        {QStringLiteral("version"), r.version},
        {QStringLiteral("name"), r.name},
        {QStringLiteral("author"), r.author},
        {QStringLiteral("authorEmail"), r.authorEmail},
        {QStringLiteral("authorWeb"), r.authorWeb},
        {QStringLiteral("authorAddress"), r.authorAddress},
        {QStringLiteral("description"), r.description},
        {QStringLiteral("readOnly"), r.readOnly},
        {QStringLiteral("compiled"), r.compiled},
        {QStringLiteral("pageExport"), r.pageExport},
        {QStringLiteral("pagePrint"), r.pagePrint},
        {QStringLiteral("textCopying"), r.textCopying},
        {QStringLiteral("objectExport"), r.objectExport},
        {QStringLiteral("objectPrint"), r.objectPrint},
        {QStringLiteral("hasBackCover"), r.hasBackCover},
        {QStringLiteral("pageIndexFile"), r.pageIndexFile},
        {QStringLiteral("musicIndexFile"), r.musicIndexFile},
        {QStringLiteral("musicMode"), r.musicMode},
        {QStringLiteral("musicRandom"), r.musicRandom},
        {QStringLiteral("music"), music},
        {QStringLiteral("slideshowDelay"), r.slideshowDelay},
        {QStringLiteral("autoSlideshowMode"), r.autoSlideshowMode},
        {QStringLiteral("randomSlideshow"), r.randomSlideshow},
        {QStringLiteral("lockedSize"), sizeArray(r.lockedSize)},
        {QStringLiteral("displaySize"), sizeArray(r.displaySize)},
        {QStringLiteral("noEdgeGraphics"), r.noEdgeGraphics},
        {QStringLiteral("leftBorder"), r.leftBorder},
        {QStringLiteral("borderWidth"), r.borderWidth},
        {QStringLiteral("bgColor"), r.bgColor.toHex()},
        {QStringLiteral("pageNumber"), pageNumber},
        {QStringLiteral("coverBackground"), background(r.coverBackground, resolver)},
        {QStringLiteral("pageBackground"), background(r.pageBackground, resolver)},
        {QStringLiteral("pageFlipAnimation"), r.pageTurn.pageFlipAnimation},
        {QStringLiteral("pageFlipSound"), r.pageTurn.pageFlipSound},
        {QStringLiteral("transitionSelection"), r.pageTurn.albumTransitionSelection},
        {QStringLiteral("transitionDuration"), r.pageTurn.albumTransitionDuration},
    };
}

// The back-cover flag comes from the record. This lets the count include the extra entry that
// page() serves when its index equals the number of lines.
int pageCount(const AlbumDocument &document)
{
    return document.pages().albumPageCount(true, document.record().hasBackCover);
}

QJsonObject page(const AlbumDocument &document, PageReadContext &context, int index)
{
    const PageList &list = document.pages();
    const bool backCover = index == list.lineCount();
    const int line = backCover ? 0 : index;
    const QString file = list.albumPageFileName(line, true, document.record().projectFolder);
    // The context is shared by every call from pages(), so this flag is set on each call.
    // Otherwise a back cover's false would stay set for any later read.
    context.readObjects = !backCover; // the back cover shows the cover's background only
    QJsonObject page{
        {QStringLiteral("index"), index},
        {QStringLiteral("title"), backCover ? QString() : list.title(index)},
        {QStringLiteral("name"), backCover ? list.defaultPageName(index, true) : list.displayName(index, false, false)},
        {QStringLiteral("chapter"), backCover ? false : list.startsChapter(index)},
        {QStringLiteral("file"), file},
    };
    // A new reader is built for each page, but they all use the same context.
    const PageReadResult read = PageReader(context).readFile(file);
    const QJsonObject content = pageToJson(read.page);
    // The conversion runs even when reading fails. A failed read still gives an entry with index,
    // title, name and file, but with null settings and an empty object list.
    page.insert(QStringLiteral("settings"), read.ok() ? content.value(QStringLiteral("settings")) : QJsonValue());
    page.insert(QStringLiteral("objects"), read.ok() ? content.value(QStringLiteral("objects")) : QJsonArray{});
    return page;
}

// One read context, built once from the metrics, serves every page in order from 0 to pageCount()
// - 1.
QJsonArray pages(const AlbumDocument &document, const PageMetrics &metrics)
{
    PageReadContext context = document.pageReadContext(metrics);
    QJsonArray out;
    const int count = pageCount(document);
    for (int i = 0; i < count; ++i)
        out.append(page(document, context, i));
    return out;
}

} // namespace AlbumJson
