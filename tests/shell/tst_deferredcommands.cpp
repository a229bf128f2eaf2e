// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "shell/deferredcommands.h"

using Messages = QVector<PostedMessage>;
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
    QTest::newRow("exit ends the pass") << exit << ctx << Messages{{WindowMessage::CloseMavoAlbum}};

    PendingRequests pageAndFull;
    pageAndFull.pendingPage = 4;
    pageAndFull.pendingFullScreen = true;
    pageAndFull.contentsNeedRefresh = true;
    QTest::newRow("page then full screen, contents wait")
        << pageAndFull << ctx << Messages{{WindowMessage::OpenPage, 4}, {WindowMessage::FullScreen}};

    PendingRequests many;
    many.autoSlideshowActive = true;
    many.pendingSlideshow = true;
    many.contentsNeedRefresh = true;
    many.pendingAlbumLoad = QStringLiteral("/a/b.alp");
    many.pendingMusicPlayback = true;
    QTest::newRow("everything else in order")
        << many << ctx
        << Messages{{WindowMessage::CommenceSlideshow}, {WindowMessage::UpdateContents},
                    {WindowMessage::LoadAlbum, 0, QStringLiteral("/a/b.alp")}, {WindowMessage::BgMusicPlayback}};

    PendingRequests repaint;
    repaint.pendingImageRepaint = true;
    repaint.pendingPage = 2;
    IdleContext dialogInFront = ctx;
    dialogInFront.mainWindowOrSurfaceActive = false;
    QTest::newRow("repaint while a dialog is in front ends the pass")
        << repaint << dialogInFront << Messages{{WindowMessage::RepaintImageObjects}};

    PendingRequests contents;
    contents.contentsNeedRefresh = true;
    IdleContext noPanel = ctx;
    noPanel.contentsHasDisplayMode = false;
    QTest::newRow("contents without display mode wait") << contents << noPanel << Messages{};
}

void TestDeferredCommands::idlePassPostsInFixedOrder()
{
    QFETCH(PendingRequests, pending);
    QFETCH(IdleContext, context);
    QFETCH(Messages, expected);
    QCOMPARE(collectIdleMessages(pending, context), expected);
}

void TestDeferredCommands::viewingHelpShownOnceAndNeverDuringAutoSlideshow()
{
    IdleContext ctx;
    ctx.albumOpen = true;
    PendingRequests pending;
    pending.autoSlideshowActive = true;
    QVERIFY(!collectIdleMessages(pending, ctx).contains(PostedMessage{WindowMessage::ShowQuickHelp}));
    pending.autoSlideshowActive = false;
    QVERIFY(collectIdleMessages(pending, ctx).contains(PostedMessage{WindowMessage::ShowQuickHelp}));
    QVERIFY(!collectIdleMessages(pending, ctx).contains(PostedMessage{WindowMessage::ShowQuickHelp}));
    QVERIFY(pending.ready);
}

void TestDeferredCommands::pendingPageIsPostedOnce()
{
    PendingRequests pending;
    pending.pendingPage = 5;
    IdleContext ctx;
    QCOMPARE(collectIdleMessages(pending, ctx).size(), 1);
    QCOMPARE(pending.pendingPage, -1);
    QVERIFY(collectIdleMessages(pending, ctx).isEmpty());
}

QTEST_GUILESS_MAIN(TestDeferredCommands)
#include "tst_deferredcommands.moc"
