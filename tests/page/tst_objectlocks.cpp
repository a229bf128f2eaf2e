// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "page/objects/pageobject.h"
#include "page/objects/pageobjectbuilder.h"
#include "page/objects/pageobjectcontext.h"
#include "page/objects/pageobjectlist.h"
#include "page/objects/shapetypes.h"
#include "storage/objectrecord.h"

// The declaration lets ObjectRecord be used as a QTest data column in
// shapeIsPlacedByItsRecord_data.
Q_DECLARE_METATYPE(ObjectRecord)

namespace {

// A 1000-pixel surface with a 74-pixel binding strip (926 editable), 700 high.
PageMetrics surface(int totalWidth = 1000, int height = 700)
{
    PageMetrics m;
    m.totalWidth = totalWidth;
    m.height = height;
    // Only the width of the binding strip is set; the other metrics keep their defaults.
    m.leftBorderWidth = 74;
    return m;
}

// An object kind without lock bytes, as the image index is.
class UnlockedObject : public PageObject
{
public:
    using PageObject::PageObject;
    bool hasLockBytes() const override { return false; }
    // update always succeeds and paint draws nothing, so only placement is exercised.
    bool update(const PageObjectContext &) override { return true; }
    QString listCaption() const override { return {}; }
    void paint(QPainter &, const QRect &) const override {}
};

// Uses the same stubs but reports lock bytes, so setBoundsAndLocks applies its locks and stores
// them.
class LockedObject : public UnlockedObject
{
public:
    using UnlockedObject::UnlockedObject;
    bool hasLockBytes() const override { return true; }
};

// The figure number goes in style.angle and the line width in style.fontSize, and horzPos and
// vertPos carry the lock values.
ObjectRecord shape(int figure, double lineWidth, const QRect &rect, int horzPos = 0, int vertPos = 0)
{
    ObjectRecord r;
    r.kind = ObjectKind::Shape;
    r.rect = rect;
    r.horzPos = horzPos;
    r.vertPos = vertPos;
    r.style.angle = figure;
    r.style.fontSize = lineWidth;
    r.style.fontColor = VclColor::Black;
    r.style.shadowColor = VclColor::White;
    return r;
}

} // namespace

class TestObjectLocks : public QObject
{
    Q_OBJECT

private slots:
    void lockPlacesTheObjectOnThePage_data();
    void lockPlacesTheObjectOnThePage();
    void unlockedObjectIsNotMoved();
    void minusOneKeepsTheLockByte();
    void kindWithoutLockBytesKeepsItsStoredRectangle();
    void rightLockIsFlushAgainAfterTheSurfaceGrows();
    void shapeIsPlacedByItsRecord_data();
    void shapeIsPlacedByItsRecord();
    void shapeIsListedUnderItsFigureName();
};

void TestObjectLocks::lockPlacesTheObjectOnThePage_data()
{
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QRect>("expected");
    // The stored rectangle is (120, 40) 200 × 100.
    QTest::newRow("centred horizontally") << 2 << 0 << QRect(437, 40, 200, 100);
    // Locking to the right edge gives 1000 − 200 = 800, flush with the surface.
    QTest::newRow("right edge") << 3 << 0 << QRect(800, 40, 200, 100);
    QTest::newRow("full width") << 4 << 0 << QRect(74, 40, 926, 100);
    QTest::newRow("left edge is right of the binding strip") << 1 << 0 << QRect(74, 40, 200, 100);
    // Vertically there is no strip, so centring gives (700 − 100) / 2 = 300 and the bottom edge
    // gives 700 − 100 = 600.
    QTest::newRow("centred vertically") << 0 << 2 << QRect(120, 300, 200, 100);
    QTest::newRow("bottom edge") << 0 << 3 << QRect(120, 600, 200, 100);
    QTest::newRow("full height") << 0 << 4 << QRect(120, 0, 200, 700);
    QTest::newRow("top edge") << 0 << 1 << QRect(120, 0, 200, 100);
    QTest::newRow("right only keeps the stored top and height") << 3 << 0 << QRect(800, 40, 200, 100);
    QTest::newRow("both axes at once") << 2 << 3 << QRect(437, 600, 200, 100);
    QTest::newRow("full page") << 4 << 4 << QRect(74, 0, 926, 700);
    // Only values 1 to 4 move the object. Values of 0, above 4 and below 0 all leave the stored
    // rectangle.
    QTest::newRow("values past 4 change nothing") << 5 << 9 << QRect(120, 40, 200, 100);
    QTest::newRow("negative values change nothing") << -3 << -2 << QRect(120, 40, 200, 100);
}

void TestObjectLocks::lockPlacesTheObjectOnThePage()
{
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(QRect, expected);
    const QRect stored(120, 40, 200, 100);
    // lockedRect and setBoundsAndLocks must agree. setBoundsAndLocks takes the vertical lock
    // before the horizontal one.
    QCOMPARE(lockedRect(stored, horizontal, vertical, surface()), expected);

    LockedObject object{ObjectRecord{}};
    setBoundsAndLocks(object, stored, vertical, horizontal, surface());
    QCOMPARE(object.geometry(), expected);
}

void TestObjectLocks::unlockedObjectIsNotMoved()
{
    LockedObject object{ObjectRecord{}};
    setBoundsAndLocks(object, QRect(5, 6, 7, 8), 0, 0, surface());
    QCOMPARE(object.geometry(), QRect(5, 6, 7, 8));
}

void TestObjectLocks::minusOneKeepsTheLockByte()
{
    LockedObject object{ObjectRecord{}};
    setBoundsAndLocks(object, QRect(120, 40, 200, 100), 3, 3, surface());
    // A value of -1 keeps the locks set by the previous call, so right and bottom apply to the new
    // 50×50 rectangle: 1000 − 50 = 950 and 700 − 50 = 650.
    setBoundsAndLocks(object, QRect(10, 10, 50, 50), -1, -1, surface());
    QCOMPARE(object.horizontalLock(), 3);
    QCOMPARE(object.verticalLock(), 3);
    QCOMPARE(object.geometry(), QRect(950, 650, 50, 50));
}

void TestObjectLocks::kindWithoutLockBytesKeepsItsStoredRectangle()
{
    UnlockedObject index{ObjectRecord{}};
    // A kind without lock bytes ignores the locks of 4 and stores 0 for both.
    setBoundsAndLocks(index, QRect(120, 40, 200, 100), 4, 4, surface());
    QCOMPARE(index.geometry(), QRect(120, 40, 200, 100));
    QCOMPARE(index.horizontalLock(), 0);
    QCOMPARE(index.verticalLock(), 0);
}

void TestObjectLocks::rightLockIsFlushAgainAfterTheSurfaceGrows()
{
    // A larger window loads the page afresh: the object is built again for the new surface.
    const ObjectRecord record = shape(int(ShapeType::Rectangle), 1, QRect(120, 40, 200, 100), 3, 3);
    for (const PageMetrics &metrics : {surface(1000, 700), surface(1400, 900)}) {
        PageObjectContext context;
        context.metrics = metrics;
        PageObjectList list;
        const PageObject *object = createPageObject(list, record, context);
        QVERIFY(object);
        // right() is x + width − 1, hence the + 1. On both surfaces the object ends exactly at the
        // right and bottom edges.
        QCOMPARE(object->geometry().right() + 1, metrics.totalWidth);
        QCOMPARE(object->geometry().bottom() + 1, metrics.height);
    }
}

void TestObjectLocks::shapeIsPlacedByItsRecord_data()
{
    QTest::addColumn<ObjectRecord>("record");
    QTest::addColumn<QRect>("expected");
    const QRect stored(120, 40, 200, 100);
    // A horizontal line's height is its line width; the stored height of 100 is ignored.
    QTest::newRow("horizontal line is as thick as its line")
        << shape(int(ShapeType::HorzLine), 4, stored) << QRect(120, 40, 200, 4);
    QTest::newRow("vertical line is as wide as its line") << shape(int(ShapeType::VertLine), 6, stored) << QRect(120, 40, 6, 100);
    // A line width of -1 draws a dotted line that is one pixel thick.
    QTest::newRow("dotted horizontal line is one pixel") << shape(int(ShapeType::HorzLine), -1, stored) << QRect(120, 40, 200, 1);
    // For a 1000-wide surface both x and width are 333, that is 1000 / 3 truncated, and the stored
    // x is ignored.
    QTest::newRow("dotted vertical line takes the middle third of the surface")
        << shape(int(ShapeType::VertLine), -1, stored) << QRect(333, 40, 333, 100);
    QTest::newRow("other figures keep their rectangle") << shape(int(ShapeType::Circle), 9, stored) << stored;
    // The line stretches across 74..1000 and keeps its thickness of 3.
    QTest::newRow("full-width horizontal line keeps its thickness")
        << shape(int(ShapeType::HorzLine), 3, stored, 4, 0) << QRect(74, 40, 926, 3);
    // A bottom lock puts the 3-pixel line at 700 − 3 = 697.
    QTest::newRow("bottom-locked horizontal line sits on the bottom edge")
        << shape(int(ShapeType::HorzLine), 3, stored, 0, 3) << QRect(120, 697, 200, 3);
    QTest::newRow("full-height vertical line") << shape(int(ShapeType::VertLine), 2, stored, 0, 4) << QRect(120, 0, 2, 700);
    // A right lock puts the 5-pixel line at 1000 − 5 = 995.
    QTest::newRow("right-locked vertical line is flush with the edge")
        << shape(int(ShapeType::VertLine), 5, stored, 3, 0) << QRect(995, 40, 5, 100);
    // Both locks set to 2 centre the ellipse the same way as lockedRect does.
    QTest::newRow("centred ellipse") << shape(int(ShapeType::Ellipse), 1, stored, 2, 2) << QRect(437, 300, 200, 100);
}

void TestObjectLocks::shapeIsPlacedByItsRecord()
{
    QFETCH(ObjectRecord, record);
    QFETCH(QRect, expected);
    PageObjectContext context;
    context.metrics = surface();
    PageObjectList list;
    const PageObject *object = createPageObject(list, record, context);
    QVERIFY(object);
    QCOMPARE(object->geometry(), expected);
}

void TestObjectLocks::shapeIsListedUnderItsFigureName()
{
    PageObjectContext context;
    context.metrics = surface();
    PageObjectList list;
    QVERIFY(createPageObject(list, shape(int(ShapeType::RoundRect), 1, QRect(100, 100, 50, 50)), context));
    QVERIFY(createPageObject(list, shape(int(ShapeType::Star5), 1, QRect(100, 100, 50, 50)), context));
    // The star comes first although it was created second, while the numbers in braces follow
    // creation order.
    QCOMPARE(list.entries(), QStringList({QStringLiteral("SHAPE: 5 Pointed Star{2}"),
                                          QStringLiteral("SHAPE: Rounded Rectangle{1}")}));
}

QTEST_GUILESS_MAIN(TestObjectLocks)
#include "tst_objectlocks.moc"
