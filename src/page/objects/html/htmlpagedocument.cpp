// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/html/htmlpagedocument.h"

#include "imaging/imageloader.h"
#include "page/objects/html/htmlsanitiser.h"

#include <QFile>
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
    if (!url.isLocalFile())
        return {};
    const QString fileName = url.toLocalFile();
    if (!QFileInfo(fileName).isFile())
        return {};
    if (type == QTextDocument::ImageResource) {
        ImageLoadRequest request;
        request.fileName = fileName;
        const ImageLoadResult result = ImageLoader().load(request);
        return result.ok() ? QVariant(result.image) : QVariant();
    }
    if (type == QTextDocument::StyleSheetResource) {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly) || file.size() > MaxStyleSheetBytes)
            return {};
        return file.read(MaxStyleSheetBytes);
    }
    return {};
}
