// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "base/messageservice.h"
#include "shell/viewmodes.h"

// Registers FullScreenStep so it can be a QTest column type.
Q_DECLARE_METATYPE(FullScreenStep)

class TestViewModes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fullScreenToggles();
    void busyViewerDefersFullScreen_data();
    void busyViewerDefersFullScreen();
    void enteringKiosk_data();
    void enteringKiosk();
    void leavingKiosk_data();
    void leavingKiosk();
    void fullScreenStillSwitchesInKiosk();
    void explanationPromisesNoLockOfOtherPrograms();

private:
    /** A view-mode machine whose password box answers from @p answers (nullopt: Cancel). */
    ViewModes machine(QList<std::optional<QString>> answers);

    RecordingMessageService m_messages;
    // Answers are taken from the front, one per password box. Tests replace this queue between
    // kiosk steps.
    QList<std::optional<QString>> m_answers;
    QStringList m_prompts;
    // These are the texts the password box was opened with, so a test can see what was pre-filled.
    QStringList m_prefills;
};

// Resets all recorded state and the answer queue, then builds a ViewModes that asks for passwords
// through the lambda below.
ViewModes TestViewModes::machine(QList<std::optional<QString>> answers)
{
    m_messages.clear();
    m_answers = std::move(answers);
    m_prompts.clear();
    m_prefills.clear();
    return ViewModes(m_messages, [this](const QString &title, const QString &prompt, const QString &text) {
        // qFatal stops the entire test run, so any box with another title cannot go unnoticed.
        if (title != QStringLiteral("Kiosk Mode Password"))
            qFatal("wrong title");
        m_prompts << prompt;
        m_prefills << text;
        // A machine that asks more often than the test expects is cancelled.
        return m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
    });
}

void TestViewModes::fullScreenToggles()
{
    ViewModes modes = machine({});
    // Passing true lets the switch happen at once; passing false, as the next test shows, defers
    // it.
    QCOMPARE(modes.toggleFullScreen(true), FullScreenStep::Enter);
    QVERIFY(modes.isFullScreenChecked());
    QVERIFY(modes.isWindowFullScreen());
    QCOMPARE(modes.setFullScreen(true, true), FullScreenStep::None); // bounds remembered once only
    QCOMPARE(modes.toggleFullScreen(true), FullScreenStep::Leave);
    QVERIFY(!modes.isWindowFullScreen());
}

// Toggles made while the viewer is busy are combined into a net result and replayed once. Odd
// counts end in full screen and even counts cancel out, so 1 and 3 give Enter and 2 gives None.
void TestViewModes::busyViewerDefersFullScreen_data()
{
    QTest::addColumn<int>("toggles");
    QTest::addColumn<FullScreenStep>("replayed");
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("one key while loading") << 1 << FullScreenStep::Enter << true;
    QTest::newRow("two keys cancel out") << 2 << FullScreenStep::None << false;
    QTest::newRow("three keys") << 3 << FullScreenStep::Enter << true;
}

void TestViewModes::busyViewerDefersFullScreen()
{
    QFETCH(int, toggles);
    QFETCH(FullScreenStep, replayed);
    QFETCH(bool, fullScreen);
    ViewModes modes = machine({});
    for (int i = 0; i < toggles; ++i)
        QCOMPARE(modes.toggleFullScreen(false), FullScreenStep::Deferred);
    QVERIFY(modes.isFullScreenPending());
    QVERIFY(!modes.isWindowFullScreen());
    // After the replay nothing is pending, and both the window and the menu check match the net
    // result.
    QCOMPARE(modes.resumePendingFullScreen(), replayed);
    QVERIFY(!modes.isFullScreenPending());
    QCOMPARE(modes.isWindowFullScreen(), fullScreen);
    QCOMPARE(modes.isFullScreenChecked(), fullScreen);
}

// An empty password still enters kiosk mode. Cancelling either the explanation message or the
// password box leaves the mode off.
void TestViewModes::enteringKiosk_data()
{
    QTest::addColumn<bool>("explanationOk");
    QTest::addColumn<QList<std::optional<QString>>>("answers");
    QTest::addColumn<bool>("kiosk");
    QTest::newRow("ok and password") << true << QList<std::optional<QString>>{QStringLiteral("Secret")} << true;
    QTest::newRow("empty password") << true << QList<std::optional<QString>>{QString()} << true;
    QTest::newRow("cancel in explanation") << false << QList<std::optional<QString>>{} << false;
    QTest::newRow("cancel in password box") << true << QList<std::optional<QString>>{std::nullopt} << false;
}

void TestViewModes::enteringKiosk()
{
    QFETCH(bool, explanationOk);
    QFETCH(QList<std::optional<QString>>, answers);
    QFETCH(bool, kiosk);
    ViewModes modes = machine(answers);
    // The explanation message takes its answer from this queue before any password box opens.
    m_messages.queueAnswer(explanationOk ? MessageAnswer::Ok : MessageAnswer::Cancel);
    const KioskChange change = modes.toggleKiosk(true);
    // Exactly one message is shown: an Information message with Ok and Cancel.
    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().first().kind, MessageKind::Information);
    QCOMPARE(m_messages.messages().first().buttons, MessageButtons::OkCancel);
    QCOMPARE(change.changed, kiosk);
    QCOMPARE(modes.isKiosk(), kiosk);
    // Kiosk mode comes with full screen; a cancelled attempt leaves the window alone.
    QCOMPARE(change.fullScreen, kiosk ? FullScreenStep::Enter : FullScreenStep::None);
    QCOMPARE(modes.isWindowFullScreen(), kiosk);
    // The password prompt is checked only when the explanation was accepted, because a cancelled
    // explanation must open no password box.
    if (explanationOk)
        QCOMPARE(m_prompts, QStringList{QStringLiteral("Specify the password which will disable Kiosk mode")});
}

// Passwords are compared regardless of letter case. A wrong answer asks again until the right one
// or Cancel, and an empty password leaves kiosk mode without asking.
void TestViewModes::leavingKiosk_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QList<std::optional<QString>>>("answers");
    QTest::addColumn<bool>("left");
    QTest::addColumn<int>("asked");
    using Answers = QList<std::optional<QString>>;
    QTest::newRow("right password") << "Secret" << Answers{QStringLiteral("Secret")} << true << 1;
    QTest::newRow("other letter case") << "Secret" << Answers{QStringLiteral("sECRET")} << true << 1;
    QTest::newRow("wrong, then right") << "Secret" << Answers{QStringLiteral("guess"), QStringLiteral("secret")} << true << 2;
    QTest::newRow("wrong, then cancel") << "Secret" << Answers{QStringLiteral("guess"), std::nullopt} << false << 2;
    QTest::newRow("cancel") << "Secret" << Answers{std::nullopt} << false << 1;
    QTest::newRow("empty password asks nothing") << "" << Answers{} << true << 0;
}

void TestViewModes::leavingKiosk()
{
    QFETCH(QString, password);
    QFETCH(QList<std::optional<QString>>, answers);
    QFETCH(bool, left);
    QFETCH(int, asked);
    // Entering kiosk mode takes the row's password as the first answer, which becomes the password
    // needed to leave.
    ViewModes modes = machine({password});
    m_messages.queueAnswer(MessageAnswer::Ok);
    QVERIFY(modes.toggleKiosk(true).changed);
    // A new queue is set for the leave attempt so that the entry answer cannot leak into it.
    m_answers = answers;
    m_prompts.clear();
    m_prefills.clear();
    const KioskChange change = modes.toggleKiosk(true);
    QCOMPARE(change.changed, left);
    QCOMPARE(modes.isKiosk(), !left);
    QCOMPARE(m_prompts.size(), asked);
    for (const QString &prompt : std::as_const(m_prompts))
        QCOMPARE(prompt, QStringLiteral("Specify the password to disable Kiosk mode"));
    if (asked > 0)
        QCOMPARE(m_prefills.first(), QString()); // the first question starts empty
    if (asked > 1)
        QCOMPARE(m_prefills.at(1), QStringLiteral("guess")); // then shows the last answer
    // Leaving kiosk mode also leaves full screen, while a failed attempt keeps both.
    QCOMPARE(change.fullScreen, left ? FullScreenStep::Leave : FullScreenStep::None);
    QCOMPARE(modes.isWindowFullScreen(), !left);

    if (left) {
        // The password is kept for the next time, pre-filled in the box.
        m_answers = {password};
        m_prefills.clear();
        m_messages.queueAnswer(MessageAnswer::Ok);
        QVERIFY(modes.toggleKiosk(true).changed);
        QCOMPARE(m_prefills, QStringList{password});
    }
}

// In kiosk mode, full screen can still be turned off and back on, and kiosk mode stays on
// throughout.
void TestViewModes::fullScreenStillSwitchesInKiosk()
{
    ViewModes modes = machine({QStringLiteral("pw")});
    m_messages.queueAnswer(MessageAnswer::Ok);
    QVERIFY(modes.toggleKiosk(true).changed);
    QCOMPARE(modes.toggleFullScreen(true), FullScreenStep::Leave);
    QVERIFY(modes.isKiosk());
    QCOMPARE(modes.toggleFullScreen(true), FullScreenStep::Enter);
    // Leaving kiosk mode while windowed changes nothing about the window.
    QCOMPARE(modes.toggleFullScreen(true), FullScreenStep::Leave);
    // "PW" matches "pw" regardless of case. Because the window is already windowed, leaving kiosk
    // mode requests no full-screen change.
    m_answers = {QStringLiteral("PW")};
    const KioskChange change = modes.toggleKiosk(true);
    QVERIFY(change.changed);
    QCOMPARE(change.fullScreen, FullScreenStep::None);
    // Entering while the viewer is busy defers the full screen like the key does.
    m_answers = {QStringLiteral("pw")};
    m_messages.queueAnswer(MessageAnswer::Ok);
    // Passing false makes kiosk entry return a deferred full-screen step, which the resume call
    // then replays as Enter.
    QCOMPARE(modes.toggleKiosk(false).fullScreen, FullScreenStep::Deferred);
    QCOMPARE(modes.resumePendingFullScreen(), FullScreenStep::Enter);
}

void TestViewModes::explanationPromisesNoLockOfOtherPrograms()
{
    // The explanation must begin with its public-terminal sentence and must not claim that other
    // programs become unusable. It must end with the Ctrl+Alt+K and password paragraph, including
    // the double spaces after full stops.
    const QString text = ViewModes::kioskExplanation();
    QVERIFY(text.startsWith(QStringLiteral("Kiosk mode allows you to display an album on a public terminal.  ")));
    QVERIFY(!text.contains(QStringLiteral("will not be able to use any program")));
    QVERIFY(text.contains(QStringLiteral("cannot stop other programs")));
    QVERIFY(text.endsWith(QStringLiteral(
        "\n\nYou can enable or disable Kiosk mode at any time by clicking Ctrl+Alt+K.  You will need to specify a "
        "password which will be used when you want to disable Kiosk mode.")));
}

QTEST_MAIN(TestViewModes)
#include "tst_viewmodes.moc"
