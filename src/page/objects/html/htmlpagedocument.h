// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextDocument>
#include <QUrl>

/**
 * A local web page laid out by Qt's rich-text engine within limits: the
 * markup is sanitised first (HtmlSanitiser), pictures the page refers to are
 * decoded by the image loader with its memory limits, style sheets are read
 * only up to MaxStyleSheetBytes, and nothing is fetched from the network.
 */
class HtmlPageDocument : public QTextDocument
{
public:
    static constexpr qint64 MaxStyleSheetBytes = qint64(1024) * 1024;

    explicit HtmlPageDocument(QObject *parent = nullptr);

    /** Lays out @p html; relative references are taken from @p baseUrl. */
    void setPage(const QString &html, const QUrl &baseUrl);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
