// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "navigation/pageturnplan.h"

using Motion = PageTurnPlan::Motion;
using Sound = PageTurnPlan::Sound;

// Runs planPageTurn over one table of conditions, each row changing a few fields from the defaults
// and naming the snapshot, motion and sound it expects.
class TestPageTurnPlan : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void plan_data();
    void plan();
};

void TestPageTurnPlan::plan_data()
{
    QTest::addColumn<PageTurnConditions>("conditions");
    QTest::addColumn<PageTurnPlan>("expected");

    // Starts from the default conditions, which by the rows below allow the wipe in mode 2:
    // forward, both windows active, view mode, flip sound on, ready and a transition asked for.
    auto base = [](int mode) {
        PageTurnConditions c;
        c.flipMode = mode;
        return c;
    };
    auto plan = [](bool snapshot, bool show, Motion motion, Sound sound) {
        PageTurnPlan p;
        p.snapshot = snapshot;
        p.showSnapshot = show;
        p.motion = motion;
        p.sound = sound;
        return p;
    };

    // Mode 0 still takes the snapshot but does not show it, where mode 1 shows it without motion.
    QTest::newRow("mode 0: snapshot taken but never shown") << base(0) << plan(true, false, Motion::None, Sound::Play);
    QTest::newRow("mode 1: shown, no motion") << base(1) << plan(true, true, Motion::None, Sound::Play);
    QTest::newRow("mode 2 forward: wipe") << base(2) << plan(true, true, Motion::Wipe, Sound::Play);
    {
        PageTurnConditions c = base(2);
        c.forward = false;
        QTest::newRow("mode 2 backward: no wipe") << c << plan(true, true, Motion::None, Sound::Play);
    }
    {
        PageTurnConditions c = base(2);
        c.applicationActive = false;
        QTest::newRow("another application in front: no wipe") << c << plan(true, true, Motion::None, Sound::Play);
    }
    {
        PageTurnConditions c = base(2);
        c.mainWindowActive = false;
        QTest::newRow("a dialog of ours active: no wipe") << c << plan(true, true, Motion::None, Sound::Play);
    }
    {
        PageTurnConditions c = base(2);
        c.viewMode = false;
        QTest::newRow("not in view mode: no wipe") << c << plan(true, true, Motion::None, Sound::Play);
        // Leaving view mode alone drops the wipe, but with a slideshow running it comes back and
        // the sound is asked to hold the show.
        c.slideshowRunning = true;
        QTest::newRow("not in view mode, slideshow: wipe, sound holds the show")
            << c << plan(true, true, Motion::Wipe, Sound::PlayAndHoldShow);
    }
    {
        PageTurnConditions c = base(2);
        c.flipSound = false;
        QTest::newRow("sound off") << c << plan(true, true, Motion::Wipe, Sound::None);
    }
    {
        PageTurnConditions c = base(1);
        c.withTransition = false;
        // No transition asked for, or not ready, gives a default-constructed plan whatever the
        // mode.
        QTest::newRow("no transition asked for: nothing") << c << PageTurnPlan{};
        c = base(2);
        c.ready = false;
        QTest::newRow("not ready: nothing") << c << PageTurnPlan{};
    }
    {
        PageTurnConditions c = base(2);
        c.effect = 1;
        // Effect 1 swaps the wipe for a curl whose direction follows forward; the curl is dropped
        // under the same conditions as the wipe, and another effect value, such as 5, falls back
        // to the wipe.
        QTest::newRow("curl forward") << c << plan(true, true, Motion::CurlForward, Sound::Play);
        c.forward = false;
        QTest::newRow("curl backward") << c << plan(true, true, Motion::CurlBackward, Sound::Play);
        c.applicationActive = false;
        QTest::newRow("curl only where the wipe would run") << c << plan(true, true, Motion::None, Sound::Play);
        c = base(1);
        c.effect = 1;
        QTest::newRow("curl in mode 1: none") << c << plan(true, true, Motion::None, Sound::Play);
        c = base(2);
        c.effect = 5;
        QTest::newRow("unknown effect is the wipe") << c << plan(true, true, Motion::Wipe, Sound::Play);
    }
}

void TestPageTurnPlan::plan()
{
    QFETCH(PageTurnConditions, conditions);
    QFETCH(PageTurnPlan, expected);
    // QCOMPARE relies on operator== for the plan, and QFETCH on both types being registered Qt
    // metatypes.
    QCOMPARE(planPageTurn(conditions), expected);
}

// No application object is created, as the planner is called as a plain function.
QTEST_APPLESS_MAIN(TestPageTurnPlan)
#include "tst_pageturnplan.moc"
