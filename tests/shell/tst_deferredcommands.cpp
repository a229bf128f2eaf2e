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
    exit.ExitRequested = true;
    exit.PendingPage = 3;
    QTest::newRow("exit ends the pass") << exit << ctx << Messages{{WindowMessage::CloseMavoAlbum}};

    PendingRequests pageAndFull;
    pageAndFull.PendingPage = 4;
    pageAndFull.PendingFullScreen = true;
    pageAndFull.ContentsNeedRefresh = true;
    QTest::newRow("page then full screen, contents wait")
        << pageAndFull << ctx << Messages{{WindowMessage::OpenPage, 4}, {WindowMessage::FullScreen}};

    PendingRequests many;
    many.AutoSlideshowActive = true;
    many.PendingSlideshow = true;
    many.ContentsNeedRefresh = true;
    many.PendingAlbumLoad = QStringLiteral("/a/b.alp");
    many.PendingMusicPlayback = true;
    QTest::newRow("everything else in order")
        << many << ctx
        << Messages{{WindowMessage::CommenceSlideshow}, {WindowMessage::UpdateContents},
                    {WindowMessage::LoadAlbum, 0, QStringLiteral("/a/b.alp")}, {WindowMessage::BgMusicPlayback}};

    PendingRequests repaint;
    repaint.PendingImageRepaint = true;
    repaint.PendingPage = 2;
    IdleContext dialogInFront = ctx;
    dialogInFront.mainWindowOrSurfaceActive = false;
    QTest::newRow("repaint while a dialog is in front ends the pass")
        << repaint << dialogInFront << Messages{{WindowMessage::RepaintImageObjects}};

    PendingRequests contents;
    contents.ContentsNeedRefresh = true;
    IdleContext noPanel = ctx;
    noPanel.contentsHasDisplayMode = false;
    QTest::newRow("contents without display mode wait") << contents << noPanel << Messages{};
}

void TestDeferredCommands::idlePassPostsInFixedOrder()
{
    QFETCH(PendingRequests, pending);
    QFETCH(IdleContext, context);
    QFETCH(Messages, expected);
    QCOMPARE(doidle(pending, context), expected);
}

void TestDeferredCommands::viewingHelpShownOnceAndNeverDuringAutoSlideshow()
{
    IdleContext ctx;
    ctx.albumOpen = true;
    PendingRequests pending;
    pending.AutoSlideshowActive = true;
    QVERIFY(!doidle(pending, ctx).contains(PostedMessage{WindowMessage::ShowQuickHelp}));
    pending.AutoSlideshowActive = false;
    QVERIFY(doidle(pending, ctx).contains(PostedMessage{WindowMessage::ShowQuickHelp}));
    QVERIFY(!doidle(pending, ctx).contains(PostedMessage{WindowMessage::ShowQuickHelp}));
    QVERIFY(pending.Ready);
}

void TestDeferredCommands::pendingPageIsPostedOnce()
{
    PendingRequests pending;
    pending.PendingPage = 5;
    IdleContext ctx;
    QCOMPARE(doidle(pending, ctx).size(), 1);
    QCOMPARE(pending.PendingPage, -1);
    QVERIFY(doidle(pending, ctx).isEmpty());
}

QTEST_GUILESS_MAIN(TestDeferredCommands)
#include "tst_deferredcommands.moc"
