// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/webrichtext.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QUrl>

#include <memory>

namespace {

/** One change to the copy of the text, made after all were found. */
struct Edit {
    int position = 0;
    int length = 0;
    bool remove = false;
    QTextCharFormat format;
};

} // namespace

bool isWebRichTextLink(const QString &href)
{
    const QString trimmed = href.trimmed();
    if (trimmed.startsWith(u'#'))
        return trimmed.size() > 1;
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == u"mailto")
        return !url.path().isEmpty();
    return (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

QString webRichTextHtml(const QTextDocument &document, const WebPictureWriter &writePicture)
{
    // The copy is changed, never the page's own text.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    // With the usual margin the text is written without a frame of its own; the caller places it.
    QTextFrameFormat root = copy->rootFrame()->frameFormat();
    root.setMargin(copy->documentMargin());
    copy->rootFrame()->setFrameFormat(root);
    // Each picture of the text once, however often the text shows it.
    struct Written {
        QString file; ///< empty when left out
        QSizeF shown;
    };
    QHash<QString, Written> written;
    QList<Edit> edits;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            Edit edit{fragment.position(), fragment.length(), false, format};
            bool changed = false;
            if (format.isImageFormat()) {
                QTextImageFormat image = format.toImageFormat();
                const QString name = image.name();
                auto found = written.find(name);
                if (found == written.end()) {
                    const QImage picture = document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
                    QSizeF shown(image.width(), image.height());
                    if (!(shown.width() > 0 && shown.height() > 0))
                        shown = picture.size();
                    const QString file = picture.isNull() || !writePicture ? QString() : writePicture(picture, shown);
                    found = written.insert(name, Written{file, shown});
                }
                if (found->file.isEmpty()) {
                    edit.remove = true;
                } else {
                    image.setName(found->file);
                    if (!(image.width() > 0 && image.height() > 0)) {
                        image.setWidth(found->shown.width());
                        image.setHeight(found->shown.height());
                    }
                    edit.format = image;
                }
                changed = true;
            }
            if (edit.format.isAnchor() && !edit.format.anchorHref().isEmpty()
                && !isWebRichTextLink(edit.format.anchorHref())) {
                edit.format.clearProperty(QTextFormat::AnchorHref);
                edit.format.clearProperty(QTextFormat::IsAnchor);
                changed = true;
            }
            if (changed)
                edits.append(edit);
        }
    }
    // From the end, so that removed pictures do not move the places still to change.
    for (auto it = edits.crbegin(); it != edits.crend(); ++it) {
        QTextCursor cursor(copy.get());
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        if (it->remove)
            cursor.removeSelectedText();
        else
            cursor.setCharFormat(it->format);
    }

    const QString full = copy->toHtml();
    static const QRegularExpression Body(QStringLiteral("<body([^>]*)>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = Body.match(full);
    if (!m.hasMatch())
        return QStringLiteral("<div>") + copy->toPlainText().toHtmlEscaped() + QStringLiteral("</div>");
    QString inner = m.captured(2);
    // Text inside the body is escaped, so every "<a href=" is a link the text made.
    static const QRegularExpression OutwardLink(QStringLiteral("<a href=\"(?!#)"));
    inner.replace(OutwardLink, QStringLiteral("<a target=\"_blank\" rel=\"noopener noreferrer\" href=\""));
    return QStringLiteral("<div%1>%2</div>").arg(m.captured(1), inner);
}
