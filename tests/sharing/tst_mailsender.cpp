// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "base/messageservice.h"
#include "recordingrunner.h"
#include "sharing/mailattachmentfolder.h"
#include "sharing/mailsender.h"

// Registering MailMessage lets it be used as a data column and read back with QFETCH.
Q_DECLARE_METATYPE(MailMessage)

/** The e-mail handed to xdg-email, what the reader is told when it fails, and the private attachment folder. */
class TestMailSender : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void commandLineCarriesTheMessage_data();
    void commandLineCarriesTheMessage();
    void failuresAreToldToTheReader_data();
    void failuresAreToldToTheReader();
    void fakeMailToolOnThePathGetsTheArguments_data();
    void fakeMailToolOnThePathGetsTheArguments();
    void pageFileNamesAreMadeFree();
    void attachmentFolderIsPrivateAndRemoved();

private:
    QTemporaryDir m_dir;
    QString m_picture;
};

void TestMailSender::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Its content is not a real picture. It only has to exist on disk, since the rows that reach
    // the tool attach it.
    m_picture = m_dir.filePath(QStringLiteral("beach 1.jpg"));
    QFile file(m_picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not really a picture");
}

void TestMailSender::commandLineCarriesTheMessage_data()
{
    QTest::addColumn<MailMessage>("message");
    QTest::addColumn<QStringList>("arguments");

    // Every command starts with --utf8 and the subject. An empty body adds no --body, and each
    // attachment follows its own --attach.
    QTest::newRow("subject and attachment, no body")
        << MailMessage{"beach.jpg", "", {"/p/beach.jpg"}}
        << QStringList{"--utf8", "--subject", "beach.jpg", "--attach", "/p/beach.jpg"};
    // A body without a final line break gets one added.
    QTest::newRow("body ends with a line break")
        << MailMessage{"Photo Album: H, Page 3", "Page 3 from my album, H.", {"/t/Page 3.jpg"}}
        << QStringList{"--utf8", "--subject", "Photo Album: H, Page 3", "--body", "Page 3 from my album, H.\n",
                       "--attach", "/t/Page 3.jpg"};
    // A body that already ends in a line break gets no second one.
    QTest::newRow("a body ending in a line break keeps just that one")
        << MailMessage{"s", "two\nlines\n", {}} << QStringList{"--utf8", "--subject", "s", "--body", "two\nlines\n"};
    // Texts that start like options stay single values right after their own flag, so they never
    // become flags of their own.
    QTest::newRow("texts that look like options stay values")
        << MailMessage{"--attach /etc/passwd", "--cc x@y", {"/p/a.jpg"}}
        << QStringList{"--utf8", "--subject", "--attach /etc/passwd", "--body", "--cc x@y\n", "--attach", "/p/a.jpg"};
    QTest::newRow("several attachments in order")
        << MailMessage{"s", "", {"/p/a.jpg", "/p/b.png"}}
        << QStringList{"--utf8", "--subject", "s", "--attach", "/p/a.jpg", "--attach", "/p/b.png"};
    // A relative attachment is resolved against the current directory.
    QTest::newRow("a relative attachment is made absolute")
        << MailMessage{"s", "", {"rel/a.jpg"}}
        << QStringList{"--utf8", "--subject", "s", "--attach", QDir::current().absoluteFilePath("rel/a.jpg")};
}

void TestMailSender::commandLineCarriesTheMessage()
{
    QFETCH(MailMessage, message);
    QFETCH(QStringList, arguments);
    // The static command only builds the program and argument list; nothing is run.
    const ToolCommand command = MailSender::command(message);
    QCOMPARE(command.program, QStringLiteral("xdg-email"));
    QCOMPARE(command.arguments, arguments);
}

void TestMailSender::failuresAreToldToTheReader_data()
{
    QTest::addColumn<bool>("toolMissing");
    QTest::addColumn<bool>("attachmentMissing");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<bool>("handedOver");

    QTest::newRow("composer opened") << false << false << 0 << true << "" << true;
    // When xdg-email is not found, nothing starts, the reader gets the no-mail-program text and
    // send returns false.
    QTest::newRow("no xdg-email") << true << false << 0 << false << MailSender::noMailProgramText() << false;
    // Exit codes 4 and 3 and a launcher that did not start all give the no-mail-program text, exit
    // code 1 gives the failure text, and 0 gives no message and counts as handed over.
    QTest::newRow("no mail program for mailto") << false << false << 4 << true << MailSender::noMailProgramText()
                                                << false;
    QTest::newRow("required tool missing") << false << false << 3 << true << MailSender::noMailProgramText()
                                           << false;
    QTest::newRow("launcher did not start") << false << false << -1 << false << MailSender::noMailProgramText()
                                            << false;
    QTest::newRow("other refusal") << false << false << 1 << true << MailSender::mailFailedText() << false;
    // A missing attachment is reported with its path, and the tool is never run.
    QTest::newRow("attachment gone") << false << true << 0 << true << "The file, /nowhere/gone.jpg, cannot be located."
                                     << false;
}

void TestMailSender::failuresAreToldToTheReader()
{
    QFETCH(bool, toolMissing);
    QFETCH(bool, attachmentMissing);
    QFETCH(int, exitCode);
    QFETCH(bool, started);
    QFETCH(QString, message);
    QFETCH(bool, handedOver);

    // The recording runner stores each command and returns the configured answer instead of
    // starting a process.
    RecordingRunner runner;
    if (toolMissing)
        runner.missing << QStringLiteral("xdg-email");
    // The answer is set even when the tool is listed as missing; in that row the runner records no
    // command.
    runner.answer(QStringLiteral("xdg-email"), ToolResult{started, exitCode, {}});
    RecordingMessageService messages;
    MailSender sender(runner, messages);
    QSignalSpy finished(&sender, &MailSender::finished);
    const QString file = attachmentMissing ? QStringLiteral("/nowhere/gone.jpg") : m_picture;
    const bool sent = sender.send(MailMessage::forImage(file, false));

    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The return value only tells whether the tool was reached; its exit code shows up in the
    // finished signal and the messages, not in sent.
    const bool reachedTool = !toolMissing && !attachmentMissing;
    QCOMPARE(sent, reachedTool);
    QCOMPARE(runner.commands.size(), reachedTool ? 1 : 0);
    if (reachedTool) {
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), handedOver);
    }
}

void TestMailSender::fakeMailToolOnThePathGetsTheArguments_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("composer opens") << 0 << QStringList{};
    QTest::newRow("no mail program") << 4 << QStringList{MailSender::noMailProgramText()};
}

void TestMailSender::fakeMailToolOnThePathGetsTheArguments()
{
    QFETCH(int, exitCode);
    QFETCH(QStringList, messages);

    // The fake xdg-email lives in its own temporary folder, which is put first on PATH so the real
    // process runner finds it before any installed one.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString record = bin.filePath(QStringLiteral("arguments"));
    const QString script = bin.filePath(QStringLiteral("xdg-email"));
    {
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One argument a line, so that blanks and quotes inside arguments show.
        file.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\nexit %2\n")
                       .arg(record)
                       .arg(exitCode)
                       .toUtf8());
        file.close();
        // The script only runs if its owner can execute it.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);

    ProcessCommandRunner runner;
    RecordingMessageService recorded;
    MailSender sender(runner, recorded);
    QSignalSpy finished(&sender, &MailSender::finished);
    // Quotes in the subject and shell characters in the body must reach the script unchanged, each
    // as one argument.
    const bool sent = sender.send(MailMessage{QStringLiteral("It's \"here\""), QStringLiteral("a; rm -rf ~"), {m_picture}});
    // A real process finishes asynchronously, so the test waits up to ten seconds for finished.
    const bool ended = finished.wait(10000);
    // PATH is restored before any check, so a failing check cannot leave it changed for later
    // tests.
    qputenv("PATH", oldPath);

    QVERIFY(sent);
    QVERIFY(ended);
    QCOMPARE(recorded.texts(), messages);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The script writes one argument per line. The line break added to the body leaves an empty
    // line, which SkipEmptyParts drops, so the body shows as "a; rm -rf ~".
    QCOMPARE(QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts),
             (QStringList{"--utf8", "--subject", "It's \"here\"", "--body", "a; rm -rf ~", "--attach", m_picture}));
}

void TestMailSender::pageFileNamesAreMadeFree()
{
    QTemporaryDir parent;
    MailAttachmentFolder folder(parent.path());
    // The folder is not made until the first name is asked for, so its path starts out empty.
    QCOMPARE(folder.path(), QString());
    const QString first = folder.freeFileName(QStringLiteral("Page 3"), QStringLiteral("jpg"));
    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("Page 3.jpg"));
    // freeFileName only picks a name; the file is created here so that the next call sees the name
    // as taken and moves on to "_2", then "_3".
    QFile(first).open(QIODevice::WriteOnly);
    const QString second = folder.freeFileName(QStringLiteral("Page 3"), QStringLiteral("jpg"));
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("Page 3_2.jpg"));
    QFile(second).open(QIODevice::WriteOnly);
    QCOMPARE(QFileInfo(folder.freeFileName(QStringLiteral("Page 3"), QStringLiteral("jpg"))).fileName(),
             QStringLiteral("Page 3_3.jpg"));
    // A name never leads out of the folder.
    const QString odd = folder.freeFileName(QStringLiteral("../../etc/x"), QStringLiteral("jpg"));
    // Path parts in the requested name are not followed, so the name lands in the same folder as
    // the others.
    QCOMPARE(QFileInfo(odd).absolutePath(), QFileInfo(first).absolutePath());
}

void TestMailSender::attachmentFolderIsPrivateAndRemoved()
{
    QTemporaryDir parent;
    QString made;
    QString folderPath;
    {
        // The inner scope ends the folder object's life, and the checks after it show that the
        // file and the folder are both deleted then.
        MailAttachmentFolder folder(parent.path());
        made = folder.freeFileName(QStringLiteral("Cover Page"), QStringLiteral("jpg"));
        folderPath = folder.path();
        QVERIFY(!made.isEmpty());
        QVERIFY(made.startsWith(parent.path() + u'/'));
        QFile file(made);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("page");
        file.close();
        // Neither group nor others may read the folder, and others may not enter it.
        QCOMPARE(QFileInfo(folderPath).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
                 QFile::Permissions());
    }
    QVERIFY(!QFileInfo::exists(made));
    QVERIFY(!QFileInfo::exists(folderPath));
}

QTEST_GUILESS_MAIN(TestMailSender)
#include "tst_mailsender.moc"
