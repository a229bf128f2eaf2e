// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/pageobjectbuilder.h"

#include "page/objects/buttons/mavobutton.h"
#include "page/objects/buttons/mavospecialbutton.h"
#include "page/objects/clipart/clipartobject.h"
#include "page/objects/html/htmlobject.h"
#include "navigation/mavolinks.h"
#include "page/objects/pageobjectlist.h"
#include "page/objects/picture/pictureobject.h"
#include "page/objects/shapeobject.h"
#include "page/objects/text/labelobject.h"
#include "page/objects/text/richtextobject.h"

std::unique_ptr<PageObject> MakePageObject(const ObjectRecord &record)
{
    switch (record.kind) {
    case _Image: return std::make_unique<TMavoPicture>(record);
    case _Shape: return std::make_unique<TMavoShape3>(record);
    case _Video: case _Sound: case _Attachment: return std::make_unique<TMavoButton>(record);
    case _Button: return std::make_unique<TMavoSpecialButton>(record);
    case _label: case _Link: return std::make_unique<TMavoLabel>(record);
    case _RichText: return std::make_unique<TQRichEdit>(record);
    case _ClipArt: return std::make_unique<TMavoClipArt>(record);
    case _HTML: return std::make_unique<TMavoHTML>(record);
    default: return nullptr;
    }
}

PageObject *CreatePageObject(PageObjectList &list, const ObjectRecord &record, const PageObjectContext &context)
{
    std::unique_ptr<PageObject> object = MakePageObject(record);
    if (!object)
        return nullptr;
    SetBoundsAndLocks(*object, object->geometry(), record.vertPos, record.horzPos, context.metrics);
    if (!object->update(context))
        return nullptr;
    // Kinds with hints of their own (media buttons) set them while updating.
    if (object->hint().isEmpty())
        object->setHint(LinkDescription(record.link));
    return &list.add(std::move(object));
}

QList<ReferenceCandidate> ReferenceCandidates(const QList<ObjectRecord> &records)
{
    QList<ReferenceCandidate> candidates;
    for (const ObjectRecord &record : records) {
        if (record.kind == _Image || record.kind == _Video || record.kind == _Sound || record.kind == _Attachment)
            candidates.append(ReferenceCandidate{record.rect, record.fileName});
    }
    return candidates;
}

void BuildPageObjects(PageObjectList &list, const QList<ObjectRecord> &records, const PageObjectContext &context)
{
    for (const ObjectRecord &record : records)
        CreatePageObject(list, record, context);
}
