// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/pageobjectbuilder.h"

#include "navigation/linkrules.h"
#include "page/objects/buttons/mediabutton.h"
#include "page/objects/buttons/specialbutton.h"
#include "page/objects/clipart/clipartobject.h"
#include "page/objects/contents/contentsobject.h"
#include "page/objects/html/htmlobject.h"
#include "page/objects/imageindex/imageindexobject.h"
#include "page/objects/pageobjectlist.h"
#include "page/objects/picture/pictureobject.h"
#include "page/objects/shapeobject.h"
#include "page/objects/text/labelobject.h"
#include "page/objects/text/richtextobject.h"

std::unique_ptr<PageObject> makePageObject(const ObjectRecord &record)
{
    // Label and Link share LabelObject, and Contents and Index share ContentsObject; any other
    // kind gives null.
    switch (record.kind) {
    case ObjectKind::Image: return std::make_unique<PictureObject>(record);
    case ObjectKind::Shape: return std::make_unique<ShapeObject>(record);
    case ObjectKind::Video: case ObjectKind::Sound: case ObjectKind::Attachment: return std::make_unique<MediaButton>(record);
    case ObjectKind::Button: return std::make_unique<SpecialButton>(record);
    case ObjectKind::Label: case ObjectKind::Link: return std::make_unique<LabelObject>(record);
    case ObjectKind::RichText: return std::make_unique<RichTextObject>(record);
    case ObjectKind::ClipArt: return std::make_unique<ClipArtObject>(record);
    case ObjectKind::Html: return std::make_unique<HtmlObject>(record);
    case ObjectKind::ImageIndex: return std::make_unique<ImageIndexObject>(record);
    case ObjectKind::Contents: case ObjectKind::Index: return std::make_unique<ContentsObject>(record);
    default: return nullptr;
    }
}

PageObject *createPageObject(PageObjectList &list, const ObjectRecord &record, const PageObjectContext &context)
{
    std::unique_ptr<PageObject> object = makePageObject(record);
    if (!object)
        return nullptr;
    // The geometry here is the record's rectangle, copied by the constructor. The object is placed
    // before update, so update works from the locked rectangle and may still change it.
    setBoundsAndLocks(*object, object->geometry(), record.vertPos, record.horzPos, context.metrics);
    // When update fails, the unique_ptr frees the object before it is listed. It then gets no tag,
    // so the tags of the objects listed after it stay consecutive.
    if (!object->update(context))
        return nullptr;
    // Kinds with hints of their own (media buttons) set them while updating.
    if (object->hint().isEmpty())
        object->setHint(linkDescription(record.link));
    // The list takes ownership of the object; the returned pointer refers to the object the list
    // now holds.
    return &list.add(std::move(object));
}

QList<ReferenceCandidate> referenceCandidates(const QList<ObjectRecord> &records)
{
    QList<ReferenceCandidate> candidates;
    for (const ObjectRecord &record : records) {
        // Only pictures and the three media kinds are offered, each with its stored rectangle and
        // file name.
        if (record.kind == ObjectKind::Image || record.kind == ObjectKind::Video || record.kind == ObjectKind::Sound || record.kind == ObjectKind::Attachment)
            candidates.append(ReferenceCandidate{record.rect, record.fileName});
    }
    return candidates;
}

void buildPageObjects(PageObjectList &list, const QList<ObjectRecord> &records, const PageObjectContext &context,
                      const std::function<void(int, int)> &progress)
{
    const int count = int(records.size());
    for (int n = 0; n < count; ++n) {
        // The callback gets n from 0 to count − 1, so it never sees count itself. A kind that
        // yields no object still counts and does not stop the loop.
        if (progress)
            progress(n, count);
        createPageObject(list, records.at(n), context);
    }
}
