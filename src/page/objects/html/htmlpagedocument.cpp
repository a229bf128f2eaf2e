// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/html/htmlpagedocument.h"

#include "base/boundedfile.h"
#include "imaging/imageloader.h"
#include "page/objects/html/htmlsanitiser.h"

#include <QImage>
#include <QFileInfo>
#include <QVariant>

HtmlPageDocument::HtmlPageDocument(QObject *parent)
    : QTextDocument(parent)
{
    setUndoRedoEnabled(false);
}

void HtmlPageDocument::setPage(const QString &html, const QUrl &baseUrl)
{
    setBaseUrl(baseUrl);
    setHtml(HtmlSanitiser::sanitise(html));
}

QVariant HtmlPageDocument::loadResource(int type, const QUrl &name)
{
    const QUrl url = baseUrl().resolved(name);
    const QString scheme = url.scheme().toLower();
    if (scheme == u"data" || scheme == u"qrc")
        return QTextDocument::loadResource(type, name); // decoded from the page or the program itself
    const QString fileName = url.isLocalFile() ? url.toLocalFile() : QString();
    if (type == QTextDocument::ImageResource) {
        // Only regular files reach the decoder, with its memory limits.
        if (QFileInfo(fileName).isFile()) {
            ImageLoadRequest request;
            request.fileName = fileName;
            const ImageLoadResult result = ImageLoader().load(request);
            if (result.ok())
                return QVariant(result.image);
        }
        // Given no picture, the document would open the file by its name itself; a blank one stops that.
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return QVariant(blank);
    }
    if (type == QTextDocument::StyleSheetResource) {
        const BoundedFile file = BoundedFile::read(fileName, MaxStyleSheetBytes);
        return file.isRead() ? QVariant(file.data()) : QVariant(QByteArray());
    }
    return QVariant(QByteArray());
}
