// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "page/pagescene.h"
#include "page/pageturnframes.h"
#include "page/ui/pageflipsound.h"
#include "page/ui/pageturner.h"
#include "page/ui/pageturnpanel.h"

namespace {

// Neither page colour is green, which curlFrame fills first, so unpainted pixels and the flap can
// be told apart from both pages.
const QColor OldColour(200, 30, 30);
const QColor NewColour(30, 30, 200);

QImage filled(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Paints one curl frame from full-size old and new pages at progress 0 to 1 onto a green canvas.
QImage curlFrame(double progress, bool forward, const QSize &size = QSize(400, 300))
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::green);
    QPainter painter(&frame);
    PageTurnFrames::paintCurlFrame(painter, filled(size, OldColour), filled(size, NewColour), progress, forward);
    return frame;
}

bool isOld(const QImage &frame, int x, int y)
{
    // An exact colour match, so blended or shaded pixels count as neither page.
    return frame.pixelColor(x, y) == OldColour;
}

bool isNew(const QImage &frame, int x, int y)
{
    return frame.pixelColor(x, y) == NewColour;
}

} // namespace

class TestPageTurn : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wipeSteps();
    void wipePanelPaintsOldPageAndEdge();
    void curlStartsOnTheOldPageAndEndsOnTheNew_data();
    void curlStartsOnTheOldPageAndEndsOnTheNew();
    void curlMidwayTurnsTheRightCorner();
    void wipePanelNarrowsAndGoes();
    void curlPanelGoesWhenDone();
    void panelStaysAboveNewControls();
    void turnerFollowsTheFlipMode();
    void turnerFinishesAMovingTurnBeforeTheNextSnapshot();
    void flipSoundIsBuiltIn();
};

void TestPageTurn::wipeSteps()
{
    QList<int> percents;
    for (int step = 0; step < PageTurnFrames::WipeSteps; ++step)
        percents << PageTurnFrames::wipePercent(step);
    // The eleven steps fall from 99% to 0%. Widths follow from the percent: 800 at step 0 is 99% =
    // 792, and 800 at step 9 is 17% = 136.
    QCOMPARE(percents, (QList<int>{99, 97, 93, 87, 79, 70, 60, 47, 33, 17, 0}));
    QCOMPARE(PageTurnFrames::wipeWidth(800, 0), 792);
    QCOMPARE(PageTurnFrames::wipeWidth(800, 9), 136);
    QCOMPARE(PageTurnFrames::wipeWidth(850, 9), 144); // 144.5 rounds to even
    QCOMPARE(PageTurnFrames::wipeWidth(800, 10), 0);
}

void TestPageTurn::wipePanelPaintsOldPageAndEdge()
{
    const QSize size(200, 100);
    QImage panel(QSize(100, 100), QImage::Format_RGB32);
    panel.fill(Qt::white);
    QPainter painter(&panel);
    // The 200-wide old page is painted into a 100-wide panel. The old page must show up to x 96
    // and a black edge at x 97 and 98.
    PageTurnFrames::paintWipePanel(painter, filled(size, OldColour), 100, 200);
    painter.end();
    QCOMPARE(panel.pixelColor(0, 50), OldColour);
    QCOMPARE(panel.pixelColor(96, 50), OldColour);
    QCOMPARE(panel.pixelColor(97, 0), QColor(Qt::black));
    QCOMPARE(panel.pixelColor(98, 99), QColor(Qt::black));
    // At full width there is no edge yet.
    QImage full(size, QImage::Format_RGB32);
    QPainter fullPainter(&full);
    PageTurnFrames::paintWipePanel(fullPainter, filled(size, OldColour), 200, 200);
    fullPainter.end();
    QCOMPARE(full.pixelColor(198, 50), OldColour);
}

void TestPageTurn::curlStartsOnTheOldPageAndEndsOnTheNew_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("forward") << true;
    QTest::newRow("backward") << false;
}

void TestPageTurn::curlStartsOnTheOldPageAndEndsOnTheNew()
{
    QFETCH(bool, forward);
    const QImage start = curlFrame(0, forward);
    const QImage end = curlFrame(1, forward);
    // The four corners and the centre must be all old at progress 0 and all new at 1, in both
    // directions.
    for (const QPoint p : {QPoint(0, 0), QPoint(399, 0), QPoint(0, 299), QPoint(399, 299), QPoint(200, 150)}) {
        QVERIFY2(isOld(start, p.x(), p.y()), qPrintable(QStringLiteral("start %1,%2").arg(p.x()).arg(p.y())));
        QVERIFY2(isNew(end, p.x(), p.y()), qPrintable(QStringLiteral("end %1,%2").arg(p.x()).arg(p.y())));
    }
}

void TestPageTurn::curlMidwayTurnsTheRightCorner()
{
    const QImage forward = curlFrame(0.3, true);
    // The lower right corner has lifted: the new page shows there; the far corner is still old.
    QVERIFY(isNew(forward, 398, 298));
    QVERIFY(isOld(forward, 2, 2));
    QVERIFY(isOld(forward, 2, 297));
    // Somewhere the flap (the back of the paper) lies over the old page: neither page's colour.
    const PageTurnFrames::CurlGeometry g = PageTurnFrames::curlGeometry(QSize(400, 300), 0.3, true);
    QVERIFY(g.flap.size() >= 3);
    QPointF centre;
    // The mean of the flap's vertices is taken as a point inside it, checked to lie on the page
    // before sampling.
    for (const QPointF &p : g.flap)
        centre += p / qreal(g.flap.size());
    QVERIFY(QRectF(0, 0, 400, 300).contains(centre));
    QVERIFY(!isOld(forward, int(centre.x()), int(centre.y())));
    QVERIFY(!isNew(forward, int(centre.x()), int(centre.y())));
    // Backward turns lift the lower left corner instead.
    const QImage backward = curlFrame(0.3, false);
    QVERIFY(isNew(backward, 1, 298));
    QVERIFY(isOld(backward, 397, 2));
    QVERIFY(isOld(backward, 397, 297));
    // Frame by frame, more of the new page shows.
    int previous = -1;
    for (double t : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        const QImage frame = curlFrame(t, true, QSize(80, 60));
        int newPixels = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x)
                newPixels += isNew(frame, x, y) ? 1 : 0;
        QVERIFY2(newPixels > previous, qPrintable(QString::number(t)));
        previous = newPixels;
    }
}

void TestPageTurn::wipePanelNarrowsAndGoes()
{
    QWidget surface;
    surface.resize(300, 200);
    surface.show();
    // QPointer turns null once the panel deletes itself, which the test waits for at the end.
    QPointer<PageTurnPanel> panel = new PageTurnPanel(filled(surface.size(), OldColour), &surface);
    QVERIFY(panel->isHidden());
    QCOMPARE(panel->geometry(), QRect(0, 0, 300, 200));
    QSignalSpy finished(panel.data(), &PageTurnPanel::finished);
    QElapsedTimer clock;
    clock.start();
    panel->startWipe();
    QVERIFY(panel->isVisible());
    // Step 4 or later must be reached within 3 seconds, and the panel must then be narrower than
    // the surface while still showing the old page at its left.
    QTRY_VERIFY_WITH_TIMEOUT(panel->wipeStep() >= 4, 3000);
    QVERIFY(panel->width() < 300);
    QCOMPARE(panel->grab().toImage().pixelColor(1, 100), OldColour);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
    QVERIFY(clock.elapsed() >= 950); // eleven steps over about a second
    QTRY_VERIFY(panel.isNull());
}

void TestPageTurn::curlPanelGoesWhenDone()
{
    QWidget surface;
    surface.resize(300, 200);
    surface.show();
    QPointer<PageTurnPanel> panel = new PageTurnPanel(filled(surface.size(), OldColour), &surface);
    QSignalSpy finished(panel.data(), &PageTurnPanel::finished);
    panel->startCurl(filled(surface.size(), NewColour), true);
    QVERIFY(panel->isTurning());
    // The panel is checked for null first, since it may already be gone while the condition is
    // retried.
    QTRY_VERIFY_WITH_TIMEOUT(panel && panel->curlProgress() > 0.3 && panel->curlProgress() < 0.8, 3000);
    const QImage mid = panel->grab().toImage();
    // Midway through a forward curl, the far top-left corner is still old and the lifted
    // bottom-right corner already new.
    QCOMPARE(mid.pixelColor(1, 1), OldColour);
    QCOMPARE(mid.pixelColor(298, 198), NewColour);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 3000);
    QTRY_VERIFY(panel.isNull());
}

void TestPageTurn::panelStaysAboveNewControls()
{
    QWidget surface;
    surface.resize(300, 200);
    surface.show();
    auto *panel = new PageTurnPanel(filled(surface.size(), OldColour), &surface);
    panel->showSnapshot();
    // Controls of the new page are made while the old picture is up.
    auto *label = new QLabel(QStringLiteral("new"), &surface);
    label->setGeometry(10, 10, 100, 40);
    label->show();
    // A control made after the snapshot still lies under the panel at that point.
    QCOMPARE(surface.childAt(20, 20), panel);
    auto *late = new QLabel(QStringLiteral("later"), &surface);
    late->setGeometry(10, 10, 100, 40);
    late->show();
    late->raise(); // even a control that puts itself on top goes under once the page asks
    panel->bringToFront();
    QCOMPARE(surface.childAt(20, 20), panel);
    panel->finish();
    // QTRY is used because the panel may go away only after events are processed.
    QTRY_COMPARE(surface.childAt(20, 20), late);
}

void TestPageTurn::turnerFollowsTheFlipMode()
{
    QWidget window;
    window.resize(320, 240);
    auto *surface = new QWidget(&window);
    surface->setGeometry(0, 0, 320, 240);
    window.show();
    window.activateWindow();
    // The turner's behaviour depends on which window is active, as the last case shows, so the
    // window must be active before turning.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    PageScene scene;
    PageTurner turner(scene, surface);
    turner.setWindow(&window);
    QSignalSpy snapshots(&turner, &PageTurner::snapshotTaken);

    PageTurnSettings settings;
    settings.pageFlipSound = false;
    // Mode 0: the picture is taken (for the thumbnail) but never shown.
    settings.pageFlipAnimation = 0;
    turner.setPageTurnSettings(settings);
    turner.prepare(true);
    QCOMPARE(snapshots.size(), 1);
    // The snapshot matches the 320 x 240 surface.
    QCOMPARE(snapshots.last().at(0).value<QImage>().size(), QSize(320, 240));
    QVERIFY(!turner.panel());
    turner.perform(true);

    // Mode 1: shown while the page is built, gone at once afterwards.
    settings.pageFlipAnimation = 1;
    turner.setPageTurnSettings(settings);
    turner.prepare(true);
    QPointer<PageTurnPanel> panel = turner.panel();
    QVERIFY(panel && panel->isVisible());
    turner.perform(true);
    QTRY_VERIFY(panel.isNull());

    // Mode 2 backward: no wipe, the picture simply goes.
    settings.pageFlipAnimation = 2;
    turner.setPageTurnSettings(settings);
    turner.prepare(false);
    panel = turner.panel();
    turner.perform(false);
    // Either no panel was made or it does not move; in both cases it must disappear.
    QVERIFY(!panel || !panel->isTurning());
    QTRY_VERIFY(panel.isNull());

    // Mode 2 forward: the wipe runs.
    turner.prepare(true);
    panel = turner.panel();
    turner.perform(true);
    QVERIFY(panel && panel->isTurning());
    QSignalSpy finished(&turner, &PageTurner::turnFinished);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);

    // The curl turns both ways.
    turner.setEffect(1);
    turner.prepare(false);
    panel = turner.panel();
    turner.perform(false);
    QVERIFY(panel && panel->isTurning());
    QTRY_VERIFY_WITH_TIMEOUT(panel.isNull(), 5000);

    // Another window active: no motion.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    turner.prepare(true);
    panel = turner.panel();
    turner.perform(true);
    // With another window active the turn must not move, even forward in mode 2.
    QVERIFY(!panel || !panel->isTurning());
    QTRY_VERIFY(panel.isNull());
}

void TestPageTurn::turnerFinishesAMovingTurnBeforeTheNextSnapshot()
{
    QWidget window;
    window.resize(320, 240);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    PageScene scene;
    PageTurner turner(scene, &window);
    turner.setWindow(&window);
    PageTurnSettings settings;
    settings.pageFlipAnimation = 2;
    settings.pageFlipSound = false;
    turner.setPageTurnSettings(settings);
    turner.prepare(true);
    QPointer<PageTurnPanel> first = turner.panel();
    turner.perform(true);
    QVERIFY(first && first->isTurning());
    // The reader turns again at once: the first picture goes, a new one is taken.
    turner.prepare(true);
    QPointer<PageTurnPanel> second = turner.panel();
    QVERIFY(second && second != first);
    QTRY_VERIFY(first.isNull());
    QList<PageTurnPanel *> panels = window.findChildren<PageTurnPanel *>();
    QCOMPARE(panels.size(), 1);
    turner.perform(false);
    QTRY_VERIFY(second.isNull());
}

void TestPageTurn::flipSoundIsBuiltIn()
{
    QFile sound(QStringLiteral(":/sounds/pageflip.wav"));
    QVERIFY(sound.open(QIODevice::ReadOnly));
    // A WAV file begins with the RIFF tag, so this shows the built-in resource is a WAV.
    QVERIFY(sound.read(4) == "RIFF");
    const int ms = PageFlipSound::durationMs();
    // The length is read from the sound and must lie between 200 and 800 ms.
    QVERIFY2(ms >= 200 && ms <= 800, qPrintable(QString::number(ms)));
    QCOMPARE(PageFlipSound::source(), QUrl(QStringLiteral("qrc:/sounds/pageflip.wav")));
}

QTEST_MAIN(TestPageTurn)
#include "tst_pageturn.moc"
