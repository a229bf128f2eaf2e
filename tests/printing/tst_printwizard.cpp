// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "base/messageservice.h"
#include "page/pagescene.h"
#include "printing/ui/printprogressdialog.h"
#include "printing/ui/printwizard.h"
#include "shell/albumsession.h"
#include "../support/examplealbumcopy.h"

namespace {

// Runs pdfinfo on the file and reads its "Pages:" line. For example, "Pages:          4" becomes "
// 4" after mid(6), then "4" after trimming, and 4 after toInt. The result is -1 when pdfinfo can't
// start, doesn't finish within 30 seconds, or prints no such line.
int pdfPageCount(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    if (!p.waitForFinished(30000))
        return -1;
    // Only standard output is searched, one line at a time, and the first "Pages:" line wins.
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

/** A click where a check box or radio button takes it: on its indicator. */
void click(QAbstractButton *button)
{
    // A failed QVERIFY here returns only from this helper. The calling test goes on, but the
    // failure is already recorded.
    QVERIFY(button->isVisible());
    // The x offset of 8 pixels assumes the indicator sits at the button's left edge. The y offset
    // puts the click at mid height.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Enters a value as a user would. Ctrl+A selects the current text, the typed digits replace it,
// and Tab moves focus away so the spin box commits the text. A value outside the box's range is
// not accepted, so the final QCOMPARE catches it.
void setSpin(QSpinBox *spin, int value)
{
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Tab);
    QCOMPARE(spin->value(), value);
}

/** An album copy, opened, with one page loaded as the window would show it. */
struct Fixture {
    // Holds the album copy and is removed together with the fixture.
    QTemporaryDir folder;
    // Records every message text shown and supplies answers queued with queueAnswer.
    RecordingMessageService messages;
    // Built from messages, which is declared above it, so messages exists first and outlives the
    // session.
    AlbumSession session{messages};
    PageScene scene;
    QString album;

    // Copies the example album, optionally replaces every occurrence of from with to in the album
    // file's bytes, opens it, binds the scene and loads the page's file at 800×600. It returns
    // false at the first step that fails. For example, open(1, "AlbumPagePrint=True",
    // "AlbumPagePrint=False") edits the text before the session reads it.
    bool open(int page, const QByteArray &from = {}, const QByteArray &to = {})
    {
        album = copyExampleAlbum(folder.path());
        if (album.isEmpty())
            return false;
        // The edit must happen before openAlbumFile, or the session would read the unedited text.
        if (!from.isEmpty()) {
            QFile file(album);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            QByteArray data = file.readAll();
            file.close();
            data.replace(from, to);
            // Truncate drops any old bytes past the new end. The size check treats a short write
            // as a failure.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
                return false;
            file.close();
        }
        if (!session.openAlbumFile(album))
            return false;
        const AlbumDocument &document = session.document();
        scene.setAlbum(&document, 900);
        const QString file = document.pages().albumPageFileName(page, true, document.record().projectFolder);
        return scene.loadPage(file, page, false, QSize(800, 600)).ok();
    }
};

} // namespace

// Each slot builds its own Fixture and wizard, so the tests share no state.
class TestPrintWizard : public QObject
{
    Q_OBJECT

private slots:
    void controlsFollowTheChoice();
    void albumPermissionsLimitTheChoices();
    void previewShowsTheEdgeHintOrCutsTheBinding();
    void invalidRangePrintsNothing();
    void printsToAPdfFile();
    void cancelStopsTheJob();
    void objectChoicePrintsTheObject_data();
    void objectChoicePrintsTheObject();
};

// Loads page 1 with no current object (tag 0), then checks the default choice, how each radio
// button enables the page spin boxes and swaps the option groups, and that Esc rejects the dialog.
void TestPrintWizard::controlsFollowTheChoice()
{
    Fixture f;
    QVERIFY(f.open(1));
    PrintWizard wizard(f.messages);
    // The spy is created before setAlbum and setPage so that it counts the emission made during
    // setup.
    QSignalSpy chosen(&wizard, &PrintWizard::currentObjectChosen);
    wizard.setAlbum(&f.session.document(), QSize(800, 600));
    wizard.setPage(1, &f.scene.objects(), 0);
    // This value is read back as the quality combo's index: 5 here shows up as currentIndex 5
    // below.
    wizard.setPrinterOutputDpi(5);
    wizard.show();
    // Clicks are sent only after the window is mapped, so they reach real widgets.
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));

    auto *album = wizard.findChild<QRadioButton *>("rdbPrintAlbum");
    auto *range = wizard.findChild<QRadioButton *>("rdbPrintSelPages");
    auto *page = wizard.findChild<QRadioButton *>("rdbPrintPage");
    auto *picture = wizard.findChild<QRadioButton *>("rdbPrintPicture");
    auto *from = wizard.findChild<QSpinBox *>("spnPageFrom");
    auto *to = wizard.findChild<QSpinBox *>("spnPageTo");
    auto *imageOptions = wizard.findChild<QGroupBox *>("grpImageOptions");
    auto *albumOptions = wizard.findChild<QGroupBox *>("grpAlbumOPtions");
    // findChild returns null for a name with no match, so all are checked before any is used.
    QVERIFY(album && range && page && picture && from && to && imageOptions && albumOptions);

    QVERIFY(album->isChecked());
    QVERIFY(!from->isEnabled());
    QCOMPARE(to->value(), 14);
    QCOMPARE(to->maximum(), 14);
    // No object was current: the page's picture became it.
    QCOMPARE(chosen.size(), 1);
    QVERIFY(picture->isEnabled());
    QCOMPARE(picture->text(), QStringLiteral("Print the current picture"));
    QVERIFY(albumOptions->isVisible() && albumOptions->isEnabled());
    QVERIFY(!imageOptions->isVisible());

    // Choosing a page range enables both page spin boxes.
    click(range);
    QVERIFY(range->isChecked());
    QVERIFY(from->isEnabled() && to->isEnabled());
    // The picture choice disables the range and shows the image options in place of the album
    // options.
    click(picture);
    QVERIFY(picture->isChecked());
    QVERIFY(!from->isEnabled());
    QVERIFY(imageOptions->isVisible());
    QVERIFY(!albumOptions->isVisible());
    QCOMPARE(wizard.findChild<QSpinBox *>("spnHorzBorder")->value(), 3);
    click(page);
    QVERIFY(albumOptions->isVisible());

    auto *quality = wizard.findChild<QComboBox *>("cmbOutputQuality");
    QCOMPARE(quality->count(), 9);
    QCOMPARE(quality->currentIndex(), 5);
    auto *printers = wizard.findChild<QComboBox *>("PrintersCombo");
    // The PDF printer is the last entry, which printsToAPdfFile reaches with the End key.
    QCOMPARE(printers->itemText(printers->count() - 1), PrintWizard::pdfPrinterName());
    auto *copies = wizard.findChild<QSpinBox *>("Copiesspn");
    QCOMPARE(copies->minimum(), 1);
    QCOMPARE(copies->maximum(), 999);
    QVERIFY(wizard.findChild<QPushButton *>("btnhelp")->isVisible());

    // Esc closes it without printing.
    QSignalSpy restored(&wizard, &PrintWizard::pageRestoreRequested);
    // Esc rejects the dialog. The test expects no page restore request on rejection.
    QTest::keyClick(&wizard, Qt::Key_Escape);
    QVERIFY(!wizard.isVisible());
    QCOMPARE(wizard.result(), int(QDialog::Rejected));
    QCOMPARE(restored.size(), 0);
}

// The album file is edited so that AlbumPagePrint is False. The three page-based choices must then
// be disabled and unchecked, and only the picture choice stays enabled, still unchecked.
void TestPrintWizard::albumPermissionsLimitTheChoices()
{
    Fixture f;
    QVERIFY(f.open(1, "AlbumPagePrint=True", "AlbumPagePrint=False"));
    PrintWizard wizard(f.messages);
    wizard.setAlbum(&f.session.document(), QSize(800, 600));
    wizard.setPage(1, &f.scene.objects(), 0);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    for (const char *name : {"rdbPrintAlbum", "rdbPrintSelPages", "rdbPrintPage"}) {
        auto *radio = wizard.findChild<QRadioButton *>(name);
        QVERIFY2(!radio->isEnabled() && !radio->isChecked(), name);
    }
    auto *picture = wizard.findChild<QRadioButton *>("rdbPrintPicture");
    QVERIFY(picture->isEnabled());
    QVERIFY(!picture->isChecked());
    // Nothing chosen: OK prints nothing and asks for no page.
    QSignalSpy restored(&wizard, &PrintWizard::pageRestoreRequested);
    // With no choice checked, OK closes the dialog without printing anything or asking for a page.
    QTest::mouseClick(wizard.findChild<QPushButton *>("OKbtn"), Qt::LeftButton);
    QCOMPARE(restored.size(), 0);
    QVERIFY(!wizard.isVisible());

    // "Print Image..." on the same album checks the picture at once.
    wizard.requestObjectPrint();
    wizard.show();
    QVERIFY(picture->isChecked());
    QVERIFY(wizard.findChild<QGroupBox *>("grpImageOptions")->isVisible());
    wizard.reject();
}

// Page 2 is shown with the preview on. The test checks the edge hint in the preview's rightmost
// columns, then that the no-edge option narrows the image, and that turning the preview off emits
// the setting once.
void TestPrintWizard::previewShowsTheEdgeHintOrCutsTheBinding()
{
    Fixture f;
    QVERIFY(f.open(2));
    PrintWizard wizard(f.messages);
    wizard.setAlbum(&f.session.document(), QSize(800, 600));
    wizard.setPage(2, &f.scene.objects(), 0);
    wizard.setShowPreview(true);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    auto *preview = wizard.findChild<QLabel *>("ImageEnView1");
    auto *sheet = wizard.findChild<QWidget *>("pnlpage");
    QVERIFY(preview->isVisible() && sheet->isVisible());
    const QImage withEdges = preview->pixmap().toImage();
    // The preview with edges is 133 pixels wide, so column 132 is its last.
    QCOMPARE(withEdges.width(), 133);
    // Set MAVO_PRINT_PNG_DIR to look at the dialog.
    if (const QString dir = qEnvironmentVariable("MAVO_PRINT_PNG_DIR"); !dir.isEmpty())
        wizard.grab().save(QDir(dir).filePath(QStringLiteral("printwizard.png")));
    // The edge hint: a black frame, grey and black lines inside the lower right.
    QCOMPARE(withEdges.pixelColor(132, 50), QColor(Qt::black));
    // One column in from the black frame lies the grey line, and one further in a black line.
    QCOMPARE(withEdges.pixelColor(131, 50), QColor(128, 128, 128));
    QCOMPARE(withEdges.pixelColor(130, 50), QColor(Qt::black));
    // The preview's geometry is in the sheet's coordinates. Adding sheet->pos() moves it into the
    // coordinates of the sheet's parent, where the sheet's own geometry lives.
    QVERIFY(sheet->geometry().contains(preview->geometry().translated(sheet->pos())));

    // Cutting the binding rebuilds the preview narrower, and its last column is no longer black.
    click(wizard.findChild<QCheckBox *>("chkNoEdge"));
    const QImage cut = preview->pixmap().toImage();
    QVERIFY2(cut.width() < withEdges.width(), qPrintable(QString::number(cut.width())));
    QVERIFY(cut.pixelColor(cut.width() - 1, 50) != QColor(Qt::black));

    // Emissions are counted from here up to reject(), so the check holds whether the signal is
    // sent on the click or when the dialog closes.
    QSignalSpy setting(&wizard, &PrintWizard::showPreviewChanged);
    click(wizard.findChild<QCheckBox *>("chkpreview"));
    QVERIFY(!sheet->isVisible());
    wizard.reject();
    QCOMPARE(setting.size(), 1);
    QCOMPARE(setting.first().first().toBool(), false);
    QVERIFY(!wizard.showPreview());
}

// A range from 5 to 2 must produce exactly one message, close the wizard, and write no PDF.
void TestPrintWizard::invalidRangePrintsNothing()
{
    Fixture f;
    QVERIFY(f.open(1));
    PrintWizard wizard(f.messages);
    wizard.setAlbum(&f.session.document(), QSize(800, 600));
    wizard.setPage(1, &f.scene.objects(), 0);
    const QString pdf = f.folder.filePath("out.pdf");
    wizard.setPdfFileName(pdf);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    click(wizard.findChild<QRadioButton *>("rdbPrintSelPages"));
    setSpin(wizard.findChild<QSpinBox *>("spnPageFrom"), 5);
    setSpin(wizard.findChild<QSpinBox *>("spnPageTo"), 2);
    QTest::mouseClick(wizard.findChild<QPushButton *>("OKbtn"), Qt::LeftButton);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("You have not selected a valid page range to print")});
    QVERIFY(!wizard.isVisible());
    QVERIFY(!QFile::exists(pdf));
}

// Prints pages 1 to 2 in two copies to a PDF. Two pages times two copies is the four pages
// expected from pdfinfo.
void TestPrintWizard::printsToAPdfFile()
{
    // Without pdfinfo, pdfPageCount would return -1, so the test is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    Fixture f;
    QVERIFY(f.open(6));
    PrintWizard wizard(f.messages);
    wizard.setAlbum(&f.session.document(), QSize(800, 600));
    wizard.setPage(6, &f.scene.objects(), 0);
    QSignalSpy restored(&wizard, &PrintWizard::pageRestoreRequested);
    QSignalSpy quality(&wizard, &PrintWizard::printerOutputDpiChanged);
    const QString pdf = f.folder.filePath("pages.pdf");
    wizard.setPdfFileName(pdf);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    auto *printers = wizard.findChild<QComboBox *>("PrintersCombo");
    printers->setFocus();
    // End selects the last entry, the PDF printer.
    QTest::keyClick(printers, Qt::Key_End);
    QCOMPARE(printers->currentText(), PrintWizard::pdfPrinterName());
    click(wizard.findChild<QRadioButton *>("rdbPrintSelPages"));
    setSpin(wizard.findChild<QSpinBox *>("spnPageFrom"), 1);
    setSpin(wizard.findChild<QSpinBox *>("spnPageTo"), 2);
    setSpin(wizard.findChild<QSpinBox *>("Copiesspn"), 2);
    auto *qualityBox = wizard.findChild<QComboBox *>("cmbOutputQuality");
    qualityBox->setFocus();
    // Key_Down moves the quality one step. The resulting index is read back rather than assumed.
    QTest::keyClick(qualityBox, Qt::Key_Down);
    const int chosenQuality = qualityBox->currentIndex();
    QTest::mouseClick(wizard.findChild<QPushButton *>("OKbtn"), Qt::LeftButton);

    QVERIFY(!wizard.isVisible());
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(pdfPageCount(pdf), 4);
    // No "*.printing.pdf" files, hidden ones included, may remain beside the output.
    QCOMPARE(QDir(f.folder.path()).entryList({"*.printing.pdf"}, QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(restored.size(), 1);
    // The single restore request carries page 6, the page given to setPage.
    QCOMPARE(restored.first().first().toInt(), 6);
    QCOMPARE(quality.size(), 1);
    // The stored output value equals the chosen combo index, as with setPrinterOutputDpi(5) above.
    QCOMPARE(wizard.printerOutputDpi(), chosenQuality);
    QVERIFY(wizard.printer().docName().startsWith(QStringLiteral("Mavo Album - ")));
}

void TestPrintWizard::cancelStopsTheJob()
{
    Fixture f;
    QVERIFY(f.open(1));
    PrintWizard wizard(f.messages);
    wizard.setAlbum(&f.session.document(), QSize(800, 600));
    wizard.setPage(1, &f.scene.objects(), 0);
    const QString pdf = f.folder.filePath("album.pdf");
    wizard.setPdfFileName(pdf);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    QVERIFY(wizard.findChild<QRadioButton *>("rdbPrintAlbum")->isChecked());
    // Queued before OK, so the "Cancel Processing?" question is answered Yes without blocking.
    f.messages.queueAnswer(MessageAnswer::Yes);
    QStringList progressSeen;
    // Pressed once the first sheet is out: the job sees it before the next one.
    QTimer poll;
    // With interval 0, the timer fires on every pass of the event loop. The lambda can only run
    // while the synchronous OK click is in progress if the print job processes events.
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, &wizard, [&] {
        PrintProgressDialog *progress = wizard.progressDialog();
        // Waits for the first "Completed" text, so the cancel arrives after the first sheet and
        // before the next.
        if (!progress->isVisible() || !progress->text().startsWith(QStringLiteral("Completed")))
            return;
        // Stopping first means Cancel is clicked only once.
        poll.stop();
        progressSeen.append(progress->text());
        QTest::mouseClick(progress->findChild<QPushButton *>("Cancelbtn"), Qt::LeftButton);
    });
    poll.start();
    QTest::mouseClick(wizard.findChild<QPushButton *>("OKbtn"), Qt::LeftButton);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Cancel Processing?")});
    // Only one progress text is recorded, and it reports the cover page.
    QCOMPARE(progressSeen, QStringList{QStringLiteral("Completed printing of your cover page")});
    QVERIFY(!QFile::exists(pdf));
    // Neither the target nor any other PDF, hidden ones included, is left in the folder.
    QCOMPARE(QDir(f.folder.path()).entryList({"*.pdf"}, QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(!wizard.progressDialog()->isVisible());
}

void TestPrintWizard::objectChoicePrintsTheObject_data()
{
    // Each row gives the object's kind, the number of copies, the page count expected in the PDF,
    // the radio caption, and a word that must appear in the PDF's text.
    QTest::addColumn<int>("kind"); // the object's kind as stored
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("word"); // found in the file's text; empty for none
    // A picture is printed once whatever the number of copies.
    QTest::newRow("picture") << int(ObjectKind::Image) << 5 << 1 << "Print the current picture" << QString();
    // Three copies of a text object give three pages, unlike the picture row, where five copies
    // still give one page.
    QTest::newRow("text") << int(ObjectKind::RichText) << 3 << 3 << "Print the current text" << "Tide tables";
}

void TestPrintWizard::objectChoicePrintsTheObject()
{
    QFETCH(int, kind);
    QFETCH(int, copies);
    QFETCH(int, pages);
    QFETCH(QString, caption);
    QFETCH(QString, word);
    // The test is skipped when pdftotext is not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils is not installed");
    Fixture f;
    QVERIFY(f.open(9));
    int tag = 0;
    // The last object on page 9 with the row's kind wins, and its tag stays 0 if no object
    // matches.
    for (const auto &object : f.scene.objects()) {
        if (int(object->record().kind) == kind)
            tag = object->tag();
    }
    QVERIFY(tag > 0);
    PrintWizard wizard(f.messages);
    wizard.setAlbum(&f.session.document(), QSize(800, 600));
    // Passing the tag makes that object the current one, which the picture choice then prints.
    wizard.setPage(9, &f.scene.objects(), tag);
    QSignalSpy restored(&wizard, &PrintWizard::pageRestoreRequested);
    const QString pdf = f.folder.filePath("object.pdf");
    wizard.setPdfFileName(pdf);
    // Called before show, so the picture choice is checked as soon as the dialog appears.
    wizard.requestObjectPrint();
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    auto *picture = wizard.findChild<QRadioButton *>("rdbPrintPicture");
    QVERIFY(picture->isChecked());
    QCOMPARE(picture->text(), caption);
    QCOMPARE(wizard.objectToPrint()->tag(), tag);
    setSpin(wizard.findChild<QSpinBox *>("Copiesspn"), copies);
    QTest::mouseClick(wizard.findChild<QPushButton *>("OKbtn"), Qt::LeftButton);
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(pdfPageCount(pdf), pages);
    QCOMPARE(restored.size(), 0); // the page on display was not touched
    if (!word.isEmpty()) {
        QProcess p;
        // The "-" argument makes pdftotext write the text to standard output, which is read below.
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(word));
    }
}

// QTEST_MAIN creates a full application object, which the widgets shown here need.
QTEST_MAIN(TestPrintWizard)
#include "tst_printwizard.moc"
