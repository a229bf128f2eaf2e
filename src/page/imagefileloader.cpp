// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/imagefileloader.h"

#include <QImageReader>

QImage loadImageFile(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    return reader.read();
}
