// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <memory>

#include "page/objects/pageobject.h"

class HtmlPageDocument;

/**
 * A web page on the page: a local HTML file, or, when live, a web address.
 * The window shows it in a browser control; a still picture of it (a
 * rendered or printed page) is the local page laid out as rich text on
 * white, or an empty white box with the address of a live page, inside the
 * browser's sunken border unless the object has none. A missing local file
 * leaves the box empty. Wherever the page is laid out by Qt's rich-text
 * engine instead of a browser, it goes through HtmlPageDocument's limits.
 */
class HtmlObject : public PageObject
{
public:
    /** Largest local page that is read. */
    static constexpr qint64 MaxPageBytes = qint64(16) * 1024 * 1024;
    /** Largest picture or other file that a local page loads. */
    static constexpr qint64 MaxResourceBytes = qint64(64) * 1024 * 1024;
    /** Width of the browser's sunken border. */
    static constexpr int BorderWidth = 2;

    explicit HtmlObject(const ObjectRecord &record);
    ~HtmlObject() override;

    bool update(const PageObjectContext &context) override;
    QString listCaption() const override;
    void paint(QPainter &painter, const QRect &rect) const override;

    /** A live object shows a web address instead of a local file. */
    bool isLive() const { return record().autostart; }
    bool hasBorder() const { return record().option(1); }
    /**
     * What the browser navigates to: the live address (a bare host name
     * taken as a web address) or the local file; an empty URL when there
     * is nothing to show (no address, a missing file).
     */
    const QUrl &url() const { return m_url; }
    /** The local page's text as read (charset from the page, else UTF-8); empty for a live object. */
    const QString &html() const { return m_html; }
    /** Why the local page could not be read; empty when it was or when the object is live. */
    const QString &errorString() const { return m_error; }

private:
    bool readLocalPage(const QString &fileName);

    QUrl m_url;
    QString m_html;
    QString m_error;
    std::unique_ptr<HtmlPageDocument> m_document;
};

/** The colours a web page starts from, whatever the desktop's theme: black text on white, blue links. */
QPalette webPagePalette();

/** The address of a live web page object: the text as written, a bare host name taken as http (WebPageAddress). */
QUrl webPageAddress(const QString &text);

/**
 * What a local page loads (its pictures and style sheets), for the
 * loadResource of the documents and browsers that show it: local files are
 * read only when they are regular files of at most MaxResourceBytes;
 * anything else gives a blank picture, so that the document does not go
 * and read the file by its name itself. An invalid value for "data:" and
 * "qrc:" addresses, which the document's own loadResource decodes.
 */
QVariant loadWebPageResource(const QUrl &url);
