// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QImage>
#include <QList>

#include "page/objects/pageobject.h"
#include "page/objects/picture/picturerenderer.h"

/**
 * A picture on the page: one image file, decorated with frame, shadow, photo
 * corners, rotation, grey levels or a transparent colour as its record says,
 * with a caption above and below. A picture whose file is missing or cannot
 * be decoded shows the error picture. The finished picture is kept, so a
 * repaint at the same size is a plain copy.
 */
class PictureObject : public PageObject
{
public:
    explicit PictureObject(const ObjectRecord &record);

    /**
     * Loads and decorates the picture for the page. A record rectangle without
     * width or height fits the picture to the page and sizes it to its image.
     * Always true: a picture that cannot be loaded shows the error picture.
     */
    bool update(const PageObjectContext &context) override;
    /** The image file's name. */
    QString listCaption() const override;
    void paint(QPainter &painter, const QRect &rect) const override;

    /** The file shown: the converted copy (ConvFileName) when it exists, else FileName. */
    QString imageFile(const PageObjectContext &context) const;
    /** False when the error picture is shown. */
    bool imageLoaded() const { return m_loaded; }
    /** The finished picture at the object's size, captions included. */
    const QImage &picture() const { return m_picture; }

    /**
     * Decodes and decorates the pictures among @p records on worker threads,
     * so that building the page afterwards finds them in the context's cache.
     * Does nothing without a cache; pictures already there are not redone (PreparePictures).
     */
    static void preparePictures(const QList<ObjectRecord> &records, const PageObjectContext &context);
    /** The drawing jobs of the pictures among @p records, made on this thread (placeholders, file look-ups). */
    static std::vector<PictureJob> pictureJobs(const QList<ObjectRecord> &records, const PageObjectContext &context);

private:
    /** Places the object for its record and returns what drawing it takes. */
    PictureJob prepareJob(const PageObjectContext &context);
    PictureCaption caption(const PageObjectContext &context, const QString &text, const FontRecord &font,
                           bool overImage) const;
    QImage scaledPicture(const QSize &size) const;

    PictureJob m_job;
    QImage m_picture;
    bool m_loaded = false;
    const ImageService *m_images = nullptr;
    // A picture drawn for another size (printing), kept for the next paint at that size.
    mutable QImage m_scaled;
};
