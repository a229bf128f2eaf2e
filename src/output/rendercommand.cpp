// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/rendercommand.h"

#include <QImage>
#include <QPainter>
#include <QTextStream>

#include "base/messageservice.h"
#include "navigation/pagecodes.h"
#include "page/objects/pageobjectlist.h"
#include "page/pagescene.h"
#include "shell/albumsession.h"
#include "thumbnails/albumimageindexprovider.h"
#include "thumbnails/imageindex.h"

// Reads the page exactly as the viewer would and paints two layers into one image: first the page
// surface from scene.surfaceScene(), then every object from scene.objects() on top of it, in list
// order.
int RenderCommand::run(const QString &albumPath, int page, const QSize &size, const QString &outputPath)
{
    // Every message from the session, and from this method itself, is written to the stream that
    // was given to the constructor.
    StreamMessageService messages(m_err);
    AlbumSession session(messages);
    if (!session.openAlbumFile(albumPath) || !session.isAlbumOpen())
        return 1;
    const AlbumDocument &album = session.document();
    // The last valid index comes from lastPageIndex, which depends on whether the album has a back
    // cover. A page past it ends the run before any scene is built.
    if (page > lastPageIndex(album.pages(), album.record().hasBackCover)) {
        messages.error(QStringLiteral("The album has no page %1.").arg(page));
        return 1;
    }
    // Headless: thumbnails of image indexes are made while the page is painted.
    ImageIndex imageIndex;
    AlbumImageIndexProvider imageIndexProvider(imageIndex, AlbumImageIndexProvider::Pictures::DecodeAtOnce);
    imageIndexProvider.setAlbum(&album);
    PageScene scene;
    PageObjectContext objectSettings = scene.objectSettings();
    objectSettings.imageIndex = &imageIndexProvider;
    scene.setObjectSettings(objectSettings);
    // The album is given to the scene before loadPage, using the requested height.
    scene.setAlbum(&album, size.height());
    const AlbumDocument::PageSource source = album.pageSource(page);
    const PageReadResult read = scene.loadPage(source.file, page, source.backCover, size);
    // A page that reads badly only produces a warning. Whatever did load is still painted and
    // saved, so the run can still return 0.
    if (!read.ok())
        messages.warning(read.errorString);

    QImage image = renderPageSurface(scene.surfaceScene(), size);
    {
        // The painter is scoped so it is finished before the image is checked and saved.
        QPainter painter(&image);
        paintPageObjects(painter, scene.objects());
    }
    if (image.isNull() || !image.save(outputPath, "PNG")) {
        messages.error(QStringLiteral("The picture could not be written to ") + outputPath + u'.');
        return 1;
    }
    return 0;
}
