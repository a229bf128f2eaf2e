// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "shell/deferredcommands.h"

using Messages = QVector<IdleCommand>;
using namespace IdleCommands;
// Registering both types as metatypes lets them be used as QTest data columns and read back with
// QFETCH.
Q_DECLARE_METATYPE(PendingRequests)
Q_DECLARE_METATYPE(IdleContext)

class TestDeferredCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void idlePassPostsInFixedOrder_data();
    void idlePassPostsInFixedOrder();
    void viewingHelpShownOnceAndNeverDuringAutoSlideshow();
    void pendingPageIsPostedOnce();
};

// Every row shares one context: viewing help off, an album open, and a contents panel that has a
// display mode. Only the pending requests change from row to row.
void TestDeferredCommands::idlePassPostsInFixedOrder_data()
{
    QTest::addColumn<PendingRequests>("pending");
    QTest::addColumn<IdleContext>("context");
    QTest::addColumn<Messages>("expected");
    IdleContext ctx;
    ctx.showViewingHelpSetting = false;
    ctx.albumOpen = true;
    ctx.contentsHasDisplayMode = true;

    PendingRequests exit;
    exit.exitRequested = true;
    exit.pendingPage = 3;
    // The page 3 request is also pending, yet only CloseMavoAlbum is expected, so an exit request
    // ends the pass before anything else is posted.
    QTest::newRow("exit ends the pass") << exit << ctx << Messages{CloseMavoAlbum{}};

    PendingRequests pageAndFull;
    pageAndFull.pendingPage = 4;
    pageAndFull.pendingFullScreen = true;
    pageAndFull.contentsNeedRefresh = true;
    // contentsNeedRefresh is set, yet no UpdateContents is expected alongside a page and full
    // screen. The contents refresh waits for a later pass.
    QTest::newRow("page then full screen, contents wait")
        << pageAndFull << ctx << Messages{OpenPage{4}, FullScreen{}};

    PendingRequests many;
    many.autoSlideshowActive = true;
    many.pendingSlideshow = true;
    many.contentsNeedRefresh = true;
    many.pendingAlbumLoad = QStringLiteral("/a/b.alp");
    many.pendingMusicPlayback = true;
    // With no page pending, the remaining requests come out in this fixed order: slideshow,
    // contents, album load, then music.
    QTest::newRow("everything else in order")
        << many << ctx
        << Messages{CommenceSlideshow{}, UpdateContents{}, LoadAlbum{QStringLiteral("/a/b.alp")},
                    BgMusicPlayback{}};

    PendingRequests repaint;
    repaint.pendingImageRepaint = true;
    repaint.pendingPage = 2;
    IdleContext dialogInFront = ctx;
    dialogInFront.mainWindowOrSurfaceActive = false;
    // Page 2 is pending but is not posted. A repaint while neither the main window nor the surface
    // is active is the only command of that pass.
    QTest::newRow("repaint while a dialog is in front ends the pass")
        << repaint << dialogInFront << Messages{RepaintImageObjects{}};

    PendingRequests contents;
    contents.contentsNeedRefresh = true;
    IdleContext noPanel = ctx;
    noPanel.contentsHasDisplayMode = false;
    // With no display mode on the panel, a contents refresh posts nothing at all.
    QTest::newRow("contents without display mode wait") << contents << noPanel << Messages{};
}

void TestDeferredCommands::idlePassPostsInFixedOrder()
{
    QFETCH(PendingRequests, pending);
    QFETCH(IdleContext, context);
    QFETCH(Messages, expected);
    // The whole posted sequence is compared, so both order and count matter.
    QCOMPARE(collectIdleCommands(pending, context), expected);
}

// The default context with only albumOpen set allows the help. The pending requests object is
// reused across calls because collectIdleCommands updates it.
void TestDeferredCommands::viewingHelpShownOnceAndNeverDuringAutoSlideshow()
{
    IdleContext ctx;
    ctx.albumOpen = true;
    PendingRequests pending;
    pending.autoSlideshowActive = true;
    // An active auto slideshow holds back the help for this pass.
    QVERIFY(!collectIdleCommands(pending, ctx).contains(IdleCommand{ShowQuickHelp{}}));
    pending.autoSlideshowActive = false;
    // Once the slideshow is off, the next pass posts the help.
    QVERIFY(collectIdleCommands(pending, ctx).contains(IdleCommand{ShowQuickHelp{}}));
    // The help was already posted once, so a further pass does not repeat it.
    QVERIFY(!collectIdleCommands(pending, ctx).contains(IdleCommand{ShowQuickHelp{}}));
    // After these passes the requests are marked ready.
    QVERIFY(pending.ready);
}

void TestDeferredCommands::pendingPageIsPostedOnce()
{
    PendingRequests pending;
    pending.pendingPage = 5;
    IdleContext ctx;
    // A default context with page 5 pending gives exactly one command.
    QCOMPARE(collectIdleCommands(pending, ctx).size(), 1);
    // The pass resets pendingPage to -1, meaning nothing is pending. That is why the following
    // pass posts nothing.
    QCOMPARE(pending.pendingPage, -1);
    QVERIFY(collectIdleCommands(pending, ctx).isEmpty());
}

QTEST_GUILESS_MAIN(TestDeferredCommands)
#include "tst_deferredcommands.moc"
