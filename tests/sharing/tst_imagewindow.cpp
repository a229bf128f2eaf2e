// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "base/messageservice.h"
#include "imaging/imageservice.h"
#include "sharing/ui/customzoomdialog.h"
#include "sharing/ui/imageview.h"
#include "sharing/ui/imagewindow.h"
#include "sharing/ui/imagewindowlist.h"

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

/** The image window as the reader uses it: keys, menus, one window per file, what the album allows. */
class TestImageWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void keysZoomAndClose_data();
    void keysZoomAndClose();
    void digitKeysScrollByEightPixels_data();
    void digitKeysScrollByEightPixels();
    void oneWindowPerFile();
    void shrinkToFitHoldsForLaterWindows();
    void albumPermissionsDecideTheCommands_data();
    void albumPermissionsDecideTheCommands();
    void saveAndEmailHandTheFullPathOn();
    void unreadableFileIsReportedAndTheWindowStays();
    void windowSizeFollowsHowItWasOpened_data();
    void windowSizeFollowsHowItWasOpened();
    void customZoomAndPresets();
    void menusShowTheirChecks();
    void customZoomDialogTrackFollowsTheNumber();

private:
    // Sets the options on the list before calling display, so the new window is built with them.
    // Focus goes to the view so that later key clicks reach it. Returns null if the window is not
    // exposed in time, which is why every caller checks the result with QVERIFY.
    ImageWindow *open(const QString &file, const ImageWindowOptions &options = {}, const QSize &fullSize = {});

    // Holds the pictures the tests write; the folder and its files go away when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // A 1600 x 1200 picture with a space in its name, made once and used by most tests; it is
    // larger than the view, so it opens shrunk unless full size is asked for.
    QString m_big;
    ImageService m_images;
    RecordingMessageService m_messages;
    // Built again in init and destroyed in cleanup, so windows, options and the shrink-to-fit
    // choice from one test function never carry into the next.
    std::unique_ptr<ImageWindowList> m_list;
};

void TestImageWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_big = m_dir.filePath(QStringLiteral("big photo.png"));
    // The size matters: at 1600 x 1200 the default window shrinks the picture below 100 %, while a
    // full-size window shows only part of it and can be scrolled.
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(qRgb(30, 90, 160));
    QVERIFY(image.save(m_big));
}

void TestImageWindow::init()
{
    // Cleared before the new list exists, so each test sees only the messages its own steps
    // caused.
    m_messages.clear();
    m_list = std::make_unique<ImageWindowList>(m_images, m_messages);
}

void TestImageWindow::cleanup()
{
    m_list.reset();
}

ImageWindow *TestImageWindow::open(const QString &file, const ImageWindowOptions &options, const QSize &fullSize)
{
    m_list->setOptions(options);
    ImageWindow *window = m_list->display(file, fullSize);
    window->view()->setFocus();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

void TestImageWindow::keysZoomAndClose_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Rows without a closed window all start from 100 %, so the expected values show the step
    // size: plus, keypad plus and equals give 125, and minus, keypad minus and shifted underscore
    // give 75.
    QTest::addColumn<int>("zoom");        // after the key; -1: the window closed
    QTest::addColumn<bool>("autoShrink");

    // A default-constructed Qt::KeyboardModifiers holds no modifier.
    const Qt::KeyboardModifiers none;
    QTest::newRow("plus") << Qt::Key_Plus << none << 125 << false;
    QTest::newRow("plus on the keypad") << Qt::Key_Plus << Qt::KeyboardModifiers(Qt::KeypadModifier) << 125 << false;
    QTest::newRow("equals key") << Qt::Key_Equal << none << 125 << false;
    QTest::newRow("minus") << Qt::Key_Minus << none << 75 << false;
    QTest::newRow("minus on the keypad") << Qt::Key_Minus << Qt::KeyboardModifiers(Qt::KeypadModifier) << 75 << false;
    QTest::newRow("underscore key") << Qt::Key_Underscore << Qt::KeyboardModifiers(Qt::ShiftModifier) << 75 << false;
    // The 0 here is never compared; for this row the test checks instead that shrinking is on,
    // that fullSizeChanged fired once with false, and that the fitted zoom is below 100.
    QTest::newRow("Ctrl+minus shrinks to fit") << Qt::Key_Minus << Qt::KeyboardModifiers(Qt::ControlModifier) << 0
                                               << true;
    // Print is turned off in the test body, so Ctrl+P must leave the window open at 100 % and
    // raise no message.
    QTest::newRow("Ctrl+P without print permission") << Qt::Key_P << Qt::KeyboardModifiers(Qt::ControlModifier)
                                                     << 100 << false;
    // Both Escape and F4 close the window; -1 sends the test down its closing branch.
    QTest::newRow("Escape") << Qt::Key_Escape << none << -1 << false;
    QTest::newRow("F4") << Qt::Key_F4 << none << -1 << false;
}

void TestImageWindow::keysZoomAndClose()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, zoom);
    QFETCH(bool, autoShrink);

    ImageWindowOptions options;
    options.fullSize = true; // opens at 100 %
    // Makes the Ctrl+P row show that the key does nothing when the album forbids printing.
    options.allowPrint = false;
    ImageWindow *window = open(m_big, options);
    QVERIFY(window);
    QCOMPARE(window->view()->zoom().storedZoom(), 100);
    // The spy is made after opening, so it counts only a signal caused by the key.
    QSignalSpy fullSize(m_list.get(), &ImageWindowList::fullSizeChanged);
    QTest::keyClick(window->view(), key, modifiers);
    if (zoom < 0) {
        // The window hides at once, but its removal from the list may come later, so that check
        // polls with QTRY_VERIFY.
        QVERIFY(!window->isVisible());
        QTRY_VERIFY(m_list->windows().isEmpty());
        return;
    }
    QVERIFY(window->isVisible());
    QCOMPARE(window->view()->zoom().autoShrink(), autoShrink);
    if (autoShrink) {
        QCOMPARE(fullSize.size(), 1);
        QCOMPARE(fullSize.first().first().toBool(), false);
        QVERIFY(window->view()->zoom().zoom() < 100);
    } else {
        QCOMPARE(window->view()->zoom().storedZoom(), zoom);
    }
    // The title is the file name followed by the zoom in brackets, for example "big photo.png
    // (150%)" in customZoomAndPresets.
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("big photo.png (")));
    QVERIFY(m_messages.texts().isEmpty());
}

void TestImageWindow::digitKeysScrollByEightPixels_data()
{
    QTest::addColumn<QString>("digit");
    QTest::addColumn<QPoint>("moved");
    // The digits move the view the way a numeric keypad's arrows would: 2 down, 8 up, 4 left and 6
    // right, each by 8 pixels.
    QTest::newRow("2 down") << "2" << QPoint(0, 8);
    QTest::newRow("8 up") << "8" << QPoint(0, -8);
    QTest::newRow("4 left") << "4" << QPoint(-8, 0);
    QTest::newRow("6 right") << "6" << QPoint(8, 0);
}

void TestImageWindow::digitKeysScrollByEightPixels()
{
    QFETCH(QString, digit);
    QFETCH(QPoint, moved);
    ImageWindowOptions options;
    options.fullSize = true;
    ImageWindow *window = open(m_big, options);
    QVERIFY(window);
    const QPoint before = window->view()->offset();
    QVERIFY(before.x() >= 8 && before.y() >= 8); // the picture is larger than the view and shown from its middle
    // keyClicks sends the digit as typed text, not as a keypad key.
    QTest::keyClicks(window->view(), digit);
    // For "2", an offset of (x, y) becomes (x, y + 8), so the difference is (0, 8).
    QCOMPARE(window->view()->offset() - before, moved);
}

void TestImageWindow::oneWindowPerFile()
{
    ImageWindow *first = open(m_big);
    QVERIFY(first);
    // The path differs as text by its "./" part, yet the list hands back the existing window for
    // the same file instead of opening a second one.
    ImageWindow *again = m_list->display(QDir(m_dir.path()).filePath(QStringLiteral("./big photo.png")));
    QCOMPARE(again, first);
    QCOMPARE(m_list->windows().size(), 1);
    const QString other = m_dir.filePath(QStringLiteral("other.png"));
    QVERIFY(QImage(10, 10, QImage::Format_RGB32).save(other));
    // A different file gets its own window, so the list then holds two.
    QVERIFY(m_list->display(other) != first);
    QCOMPARE(m_list->windows().size(), 2);
    // A closed window is not brought back: the file opens in a new one.
    first->close();
    // Displaying the picture again after its window was closed gives a different window.
    QVERIFY(m_list->display(m_big) != first);
}

void TestImageWindow::shrinkToFitHoldsForLaterWindows()
{
    ImageWindow *window = open(m_big);
    QVERIFY(window);
    // With default options the large picture opens shrunk to fit.
    QVERIFY(window->view()->zoom().autoShrink());
    QVERIFY(window->view()->zoom().zoom() < 100);
    QSignalSpy fullSize(m_list.get(), &ImageWindowList::fullSizeChanged);
    // Triggering the item while shrinking is on turns shrinking off. The zoom goes to 100 %, and
    // the list announces full size with one fullSizeChanged(true).
    window->zoomListMenu()->actions().first()->trigger(); // "Shrink to Fit"
    QCOMPARE(window->view()->zoom().storedZoom(), 100);
    QCOMPARE(fullSize.size(), 1);
    QCOMPARE(fullSize.first().first().toBool(), true);
    window->close();
    const QString other = m_dir.filePath(QStringLiteral("later.png"));
    QVERIFY(QImage(1500, 1500, QImage::Format_RGB32).save(other));
    // The 1500 x 1500 picture opens at 100 % without shrinking, which shows the choice was kept by
    // the list after the first window closed.
    ImageWindow *later = m_list->display(other);
    QVERIFY(!later->view()->zoom().autoShrink());
    QCOMPARE(later->view()->zoom().storedZoom(), 100);
}

void TestImageWindow::albumPermissionsDecideTheCommands_data()
{
    QTest::addColumn<bool>("allowExport");
    QTest::addColumn<bool>("allowPrint");
    QTest::addColumn<bool>("showHelp");
    QTest::addColumn<bool>("separator");
    // Save and email both follow allowExport, print follows allowPrint, and help follows showHelp.
    // The help separator shows only when help is shown and export or print is allowed.
    QTest::newRow("everything") << true << true << true << true;
    QTest::newRow("no export") << false << true << true << true;
    QTest::newRow("no print") << true << false << true << true;
    QTest::newRow("neither, help shown") << false << false << true << false;
    QTest::newRow("help hidden") << true << true << false << false;
}

void TestImageWindow::albumPermissionsDecideTheCommands()
{
    QFETCH(bool, allowExport);
    QFETCH(bool, allowPrint);
    QFETCH(bool, showHelp);
    QFETCH(bool, separator);
    ImageWindowOptions options;
    options.allowExport = allowExport;
    options.allowPrint = allowPrint;
    options.showHelp = showHelp;
    ImageWindow *window = open(m_big, options);
    QVERIFY(window);
    QCOMPARE(window->saveAction()->isVisible(), allowExport);
    QCOMPARE(window->emailAction()->isVisible(), allowExport);
    QCOMPARE(window->printAction()->isVisible(), allowPrint);
    QCOMPARE(window->helpAction()->isVisible(), showHelp);
    QCOMPARE(window->helpSeparator()->isVisible(), separator);
}

void TestImageWindow::saveAndEmailHandTheFullPathOn()
{
    ImageWindow *window = open(m_big);
    QVERIFY(window);
    // The spies watch the list, not the window, so this checks that the window's requests reach
    // the list.
    QSignalSpy saved(m_list.get(), &ImageWindowList::saveRequested);
    QSignalSpy emailed(m_list.get(), &ImageWindowList::emailRequested);
    window->saveAction()->trigger();
    window->emailAction()->trigger();
    QCOMPARE(saved.size(), 1);
    // The path arrives exactly as it was opened, space included; only the save spy's count is
    // checked, and reading the email spy's first entry needs it to have fired.
    QCOMPARE(saved.first().first().toString(), m_big);
    QCOMPARE(emailed.first().first().toString(), m_big);
}

void TestImageWindow::unreadableFileIsReportedAndTheWindowStays()
{
    // The file has a picture's extension but cannot be read as a picture.
    const QString broken = m_dir.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xFF\xD8\xFF\xE0 not a picture");
    file.close();
    ImageWindow *window = m_list->display(broken);
    // Two warnings arrive in this order, first the loading error and then the display error; only
    // the first one's kind is checked.
    QCOMPARE(m_messages.texts(),
             (QStringList{QStringLiteral("Error encountered while loading the image for displaying in the new window"),
                          QStringLiteral("Error displaying new window!")}));
    QCOMPARE(m_messages.messages().first().kind, MessageKind::Warning);
    // The window still opens, titled with the bare file name and no zoom part, and shows a null
    // image.
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("broken.jpg"));
    QVERIFY(window->view()->image().isNull());
    // Keys on the empty window do no harm.
    QTest::keyClick(window->view(), Qt::Key_Plus);
    QTest::keyClicks(window->view(), QStringLiteral("2"));
}

void TestImageWindow::windowSizeFollowsHowItWasOpened_data()
{
    QTest::addColumn<QSize>("fullSize");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QSize>("size"); // empty: the picture's size rule
    // A window opened from a link, with no full size given, is 600 x 400, and so is the one for a
    // 20 x 20 picture.
    QTest::newRow("from a link") << QSize() << false << QSize(600, 400);
    QTest::newRow("a 20 x 20 picture from the menu") << QSize(20, 20) << false << QSize(600, 400);
    // When the album asks for full screen, the window opens maximised and its size is not
    // compared.
    QTest::newRow("album asks full screen") << QSize(400, 300) << true << QSize();
    // For a 400 x 300 picture, the width is exactly 401, and the height is only checked to be
    // above 301.
    QTest::newRow("a 400 x 300 picture from the menu") << QSize(400, 300) << false << QSize(401, 0);
}

void TestImageWindow::windowSizeFollowsHowItWasOpened()
{
    QFETCH(QSize, fullSize);
    QFETCH(bool, maximised);
    QFETCH(QSize, size);
    ImageWindowOptions options;
    options.openMaximised = maximised;
    // The full size goes to display as its third argument, the way a caller who already knows the
    // picture's size would pass it.
    ImageWindow *window = open(m_big, options, fullSize);
    QVERIFY(window);
    if (maximised) {
        QVERIFY(window->windowState() & Qt::WindowMaximized);
        return;
    }
    QCOMPARE(window->width(), size.width());
    if (size.height() > 0)
        QCOMPARE(window->height(), size.height());
    else
        QVERIFY(window->height() > 301); // the picture and the toolbar
}

void TestImageWindow::customZoomAndPresets()
{
    ImageWindow *window = open(m_big);
    QVERIFY(window);
    int askedWith = 0;
    int answer = 150;
    // The lambda captures by reference, so the test can record what the window passes in and
    // change the answer between calls.
    window->setCustomZoomAsker([&](int current) {
        askedWith = current;
        return answer;
    });
    // The asker is handed the current stored zoom, which here is the fitted value.
    const int fitted = window->view()->zoom().storedZoom();
    window->askCustomZoom();
    QCOMPARE(askedWith, fitted);
    // An answer of 150 applies that zoom, turns shrinking off and puts "(150%)" in the title.
    QCOMPARE(window->view()->zoom().storedZoom(), 150);
    QVERIFY(!window->view()->zoom().autoShrink());
    QCOMPARE(window->windowTitle(), QStringLiteral("big photo.png (150%)"));
    // An answer of -1 counts as cancelling, so the zoom stays at 150.
    answer = -1;
    window->askCustomZoom();
    QCOMPARE(window->view()->zoom().storedZoom(), 150);
    // A preset sets the stored zoom directly, without asking.
    window->zoomToPreset(25);
    QCOMPARE(window->view()->zoom().storedZoom(), 25);
}

void TestImageWindow::menusShowTheirChecks()
{
    ImageWindowOptions options;
    // With help hidden, the popup shows only its three plain items, so the expected list stays
    // short.
    options.showHelp = false;
    ImageWindow *window = open(m_big, options);
    QVERIFY(window);
    window->zoomToPreset(50);
    QMenu *list = window->zoomListMenu();
    // Emitting aboutToShow by hand runs the menu's refresh of its check marks without opening it
    // on screen.
    Q_EMIT list->aboutToShow();
    QStringList checked;
    for (QAction *item : list->actions()) {
        if (item->isChecked())
            checked << item->text();
    }
    QCOMPARE(checked, QStringList{QStringLiteral("50%")});
    window->zoomToPreset(175);
    Q_EMIT list->aboutToShow();
    checked.clear();
    for (QAction *item : list->actions()) {
        if (item->isChecked())
            checked << item->text();
    }
    // At 175 only "Custom.." is checked in this list, even though the popup's Zoom submenu offers
    // a 175% item.
    QCOMPARE(checked, QStringList{QStringLiteral("Custom..")});

    QMenu *popup = window->popupMenu();
    Q_EMIT popup->aboutToShow();
    QStringList visible;
    for (QAction *item : popup->actions()) {
        if (item->isVisible() && !item->isSeparator())
            visible << item->text() + (item->isChecked() ? QStringLiteral("*") : QString());
    }
    QCOMPARE(visible, (QStringList{"Zoom", "Shrink to Fit", "Close Window"}));
    QStringList zoomItems;
    // The popup's first action carries the Zoom submenu; its separators are written as "-".
    for (QAction *item : popup->actions().first()->menu()->actions())
        zoomItems << (item->isSeparator() ? QStringLiteral("-") : item->text());
    QCOMPARE(zoomItems, (QStringList{"Zoom In", "Zoom Out", "-", "10%", "25%", "50%", "100%", "125%", "150%", "175%",
                                     "200%", "-", "Custom.."}));
}

void TestImageWindow::customZoomDialogTrackFollowsTheNumber()
{
    CustomZoomDialog dialog(100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSpinBox *box = dialog.numberBox();
    box->selectAll();
    // The number and the track do not share a scale: typing 150 puts the track at 110, and the
    // track's End position stands for 600.
    QTest::keyClicks(box, QStringLiteral("150"));
    QCOMPARE(dialog.trackBar()->value(), 110);
    dialog.trackBar()->setFocus();
    QTest::keyClick(dialog.trackBar(), Qt::Key_End);
    QCOMPARE(box->value(), 600);
    // Escape closes the dialog with Rejected.
    QTest::keyClick(dialog.trackBar(), Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestImageWindow)
#include "tst_imagewindow.moc"
