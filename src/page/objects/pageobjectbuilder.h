// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QList>

#include <memory>

#include "page/objects/pageobjectcontext.h"
#include "storage/objectrecord.h"

class PageObject;
class PageObjectList;

/**
 * The object of @p record's kind, not yet updated; null for a kind this
 * program cannot show yet (it is then left off the page, not boxed) (MakePageObject).
 */
std::unique_ptr<PageObject> makePageObject(const ObjectRecord &record);

/**
 * Creates one object: places it by its rectangle and lock bytes, applies its
 * properties and lists it with the next tag. Null when the kind has no
 * object or the update failed; a failure never stops the page.
 */
PageObject *createPageObject(PageObjectList &list, const ObjectRecord &record, const PageObjectContext &context);

/** The pictures and media and file buttons of a page, the reference images of its texts (ReferenceCandidates). */
QList<ReferenceCandidate> referenceCandidates(const QList<ObjectRecord> &records);

/**
 * Creates the objects of a page in stacking order (BuildPageObjects);
 * @p progress, when given, hears (object, object count) before each one.
 */
void buildPageObjects(PageObjectList &list, const QList<ObjectRecord> &records, const PageObjectContext &context,
                      const std::function<void(int, int)> &progress = {});
