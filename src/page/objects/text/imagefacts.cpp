// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/text/imagefacts.h"

#include <QFileInfo>

#include "imaging/imageservice.h"

ImageFactsProvider makeImageFactsProvider(const ImageService &images)
{
    return [&images](const QString &fileName) {
        ImageFactsResult result;
        const QFileInfo info(fileName);
        if (fileName.isEmpty() || !info.isFile())
            return result;
        result.status = ImageFactsResult::Status::Found;
        ImageFacts &facts = result.facts;
        facts.taken = images.getImageDate(fileName, false);
        facts.fileDate = info.lastModified();
        // The image service gives the camera and exposure already joined as they
        // are shown; without a make the placeholder passes that text on unchanged.
        facts.cameraModel = images.getCameraDetails(fileName);
        facts.iptcCaption = images.getImageCaption(fileName, &facts.keywords);
        return result;
    };
}
