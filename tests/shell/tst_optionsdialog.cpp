// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include "base/messageservice.h"
#include "shell/slideshowspeedscale.h"
#include "shell/ui/optionsdialog.h"

class TestOptionsDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sliderMapping_data();
    void sliderMapping();
    void speedTexts_data();
    void speedTexts();
    void openingWithAStoredSpeed_data();
    void openingWithAStoredSpeed();
    void movingTheSliderWithKeysStoresItsSpeed();
    void controlsChangeTheirSettingsOnOk_data();
    void controlsChangeTheirSettingsOnOk();
    void cancelAndEscapeLeaveEverything();
    void okWithoutChangesKeepsEverything();
    void checkingExtendedFormatsDetectsAtOnce();
    void detectionThatFindsNothingSaysSo();
    void uncheckingTheLaunchWarningWarnsEachTime();
    void helpAsksForTheTopicOfTheTab();

private:
    // Wraps the dialog under test. child() looks a control up by its object name and ends the
    // whole run through qFatal when no such control exists, so a renamed control stops the tests
    // at once rather than leaving a null pointer to fail later.
    struct Open {
        std::unique_ptr<OptionsDialog> dialog;
        template <typename T>
        T *child(const char *name) const
        {
            T *found = dialog->findChild<T *>(QLatin1String(name));
            if (!found)
                qFatal("no control %s", name);
            return found;
        }
    };
    // Clears the recorded messages and the detection count before each dialog, so every test
    // starts counting from zero.
    Open open(const Settings &settings);
    /** Shows the tab that holds @p widget, as the reader would before clicking it. */
    static void showTabOf(Open &o, QWidget *widget);
    /** Closes with a click on OK and returns the settings then. */
    static Settings clickOk(Open &o, Settings settings);

    // Collects every message the dialog shows. open() clears it, so texts() only holds what the
    // current dialog produced.
    RecordingMessageService m_messages;
    // Counts calls to the format detector that open() installs. detectionThatFindsNothingSaysSo
    // replaces that detector, and its calls are then not counted.
    int m_detections = 0;
};

// Builds the dialog against the recording message service and the application name that appears in
// its detection messages. It then swaps in a detector that counts each call and always reports mp3
// and avi, so the expected message and stored list are fixed. The dialog is shown and the code
// waits for it to be exposed before any mouse or key click; a failed wait only logs a warning and
// the test goes on.
TestOptionsDialog::Open TestOptionsDialog::open(const Settings &settings)
{
    m_messages.clear();
    m_detections = 0;
    Open o;
    o.dialog = std::make_unique<OptionsDialog>(settings, m_messages, QStringLiteral("Mavo Album Viewer"));
    o.dialog->setFormatDetector([this] {
        ++m_detections;
        return QStringList{QStringLiteral("mp3"), QStringLiteral("avi")};
    });
    o.dialog->show();
    if (!QTest::qWaitForWindowExposed(o.dialog.get()))
        qWarning("options dialog not exposed");
    return o;
}

// Makes current the tab page that contains widget, as a reader would before clicking a control. If
// no page contains it, the current tab stays as it was.
void TestOptionsDialog::showTabOf(Open &o, QWidget *widget)
{
    auto *tabs = o.child<QTabWidget>("tabs");
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(widget))
            tabs->setCurrentIndex(i);
    }
}

// settings is taken by value, so the caller's copy never changes. applyTo only runs when the click
// accepted the dialog; a dialog that did not close with Accepted gives back the settings exactly
// as they were passed.
Settings TestOptionsDialog::clickOk(Open &o, Settings settings)
{
    QTest::mouseClick(o.child<QPushButton>("okButton"), Qt::LeftButton);
    if (o.dialog->result() == QDialog::Accepted)
        o.dialog->applyTo(settings);
    return settings;
}

// Rows pin the scale's two step sizes. Above position 10 each step adds 10 percent (11 is 10, 19
// is 90). Below it each step takes away 20 percent (9 is -20, 5 is -100, 0 is -200).
void TestOptionsDialog::sliderMapping_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("percent");
    QTest::newRow("left end") << 0 << -200;
    QTest::newRow("one step slower") << 9 << -20;
    QTest::newRow("normal") << 10 << 0;
    QTest::newRow("one step faster") << 11 << 10;
    QTest::newRow("right end") << 19 << 90;
    QTest::newRow("middle of slower half") << 5 << -100;
}

// Checks both directions of SlideshowSpeedScale for the same row, so a change to either function
// alone fails here.
void TestOptionsDialog::sliderMapping()
{
    QFETCH(int, position);
    QFETCH(int, percent);
    QCOMPARE(SlideshowSpeedScale::percentAt(position), percent);
    // Every position leads back to itself, so OK after opening stores the same percent.
    QCOMPARE(SlideshowSpeedScale::positionFor(percent), position);
}

void TestOptionsDialog::speedTexts_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    // Per these rows, speedText gives Normal for zero and otherwise the size of the percent
    // followed by slower or faster, depending on its sign.
    QTest::newRow("normal") << 0 << 10 << "Normal";
    QTest::newRow("slower") << -20 << 9 << "20% slower";
    QTest::newRow("faster") << 90 << 19 << "90% faster";
    QTest::newRow("slowest") << -200 << 0 << "200% slower";
    // Off the scale: the slider stays at its ends, rounding down between steps.
    QTest::newRow("below the scale") << -500 << 0 << "500% slower";
    QTest::newRow("above the scale") << 400 << 19 << "400% faster";
    // -30 lies between position 8 (-40) and 9 (-20) and lands on 8. Likewise 15 lies between 11
    // (10) and 12 (20) and lands on 11. The text still shows the stored percent, not the percent
    // of that position.
    QTest::newRow("between two slower steps") << -30 << 8 << "30% slower";
    QTest::newRow("between two faster steps") << 15 << 11 << "15% faster";
}

void TestOptionsDialog::speedTexts()
{
    QFETCH(int, percent);
    QFETCH(int, position);
    QFETCH(QString, text);
    QCOMPARE(SlideshowSpeedScale::positionFor(percent), position);
    QCOMPARE(SlideshowSpeedScale::speedText(percent), text);
}

void TestOptionsDialog::openingWithAStoredSpeed_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("20% slower") << -20 << 9 << "20% slower";
    QTest::newRow("90% faster") << 90 << 19 << "90% faster";
    QTest::newRow("200% slower") << -200 << 0 << "200% slower";
    QTest::newRow("normal") << 0 << 10 << "Normal";
    // A speed the slideshow keys can leave between two positions stays as it was.
    QTest::newRow("between positions") << -30 << 8 << "30% slower";
}

// The between-positions row is the strict one. The slider sits on 8, whose percent is -40, yet OK
// must hand back the stored -30, so an untouched slider must not overwrite the stored speed.
void TestOptionsDialog::openingWithAStoredSpeed()
{
    QFETCH(int, stored);
    QFETCH(int, position);
    QFETCH(QString, text);
    Settings settings;
    settings.userSSDelayPercent = stored;
    Open o = open(settings);
    QCOMPARE(o.child<QSlider>("speedSlider")->value(), position);
    QCOMPARE(o.child<QLineEdit>("speedText")->text(), text);
    QVERIFY(o.child<QLineEdit>("speedText")->isReadOnly());
    QCOMPARE(clickOk(o, settings).userSSDelayPercent, stored);
}

// Starting at -20 (position 9), two Right presses reach 11, which is 10 percent faster, and OK
// stores 10.
void TestOptionsDialog::movingTheSliderWithKeysStoresItsSpeed()
{
    Settings settings;
    settings.userSSDelayPercent = -20;
    Open o = open(settings);
    auto *slider = o.child<QSlider>("speedSlider");
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(slider->value(), 11);
    QCOMPARE(o.child<QLineEdit>("speedText")->text(), QStringLiteral("10% faster"));
    QCOMPARE(clickOk(o, settings).userSSDelayPercent, 10);

    // clickOk returned a copy, so settings still holds -20 here. Home moves the slider to position
    // 0, and OK stores -200.
    Open end = open(settings);
    end.child<QSlider>("speedSlider")->setFocus();
    QTest::keyClick(end.child<QSlider>("speedSlider"), Qt::Key_Home);
    QCOMPARE(end.child<QLineEdit>("speedText")->text(), QStringLiteral("200% slower"));
    QCOMPARE(clickOk(end, settings).userSSDelayPercent, -200);
}

void TestOptionsDialog::controlsChangeTheirSettingsOnOk_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    // Each check box is clicked once, from the default settings.
    QTest::newRow("loop") << "alwaysLoop" << "slideshowAlwaysLoop";
    QTest::newRow("videos") << "videosInOwnWindow" << "alwaysShowVideosInOwnWindow";
    QTest::newRow("large toolbar") << "largeToolbar" << "largeToolbarImages";
    QTest::newRow("launch warning") << "loadWarning" << "applicationLoadWarning";
    QTest::newRow("chapter names (inverted)") << "chapterNamesOnly" << "showAllPages";
    QTest::newRow("progress dialog") << "progressDialog" << "showDlgProgress";
    QTest::newRow("shelf") << "addToShelf" << "add2Shelf";
    QTest::newRow("extended formats") << "extendedFormats" << "extendedFormatSupport";
}

void TestOptionsDialog::controlsChangeTheirSettingsOnOk()
{
    QFETCH(QString, control);
    QFETCH(QString, field);
    // Reads the named boolean field out of a Settings through a name-to-value table, so one test
    // body serves every row. A name missing from the table reads as false.
    const auto value = [&field](const Settings &s) {
        const QHash<QString, bool> fields = {
            {QStringLiteral("slideshowAlwaysLoop"), s.slideshowAlwaysLoop},
            {QStringLiteral("alwaysShowVideosInOwnWindow"), s.alwaysShowVideosInOwnWindow},
            {QStringLiteral("largeToolbarImages"), s.largeToolbarImages},
            {QStringLiteral("applicationLoadWarning"), s.applicationLoadWarning},
            {QStringLiteral("showAllPages"), s.showAllPages},
            {QStringLiteral("showDlgProgress"), s.showDlgProgress},
            {QStringLiteral("add2Shelf"), s.add2Shelf},
            {QStringLiteral("extendedFormatSupport"), s.extendedFormatSupport},
        };
        return fields.value(field);
    };
    // Starts from default Settings, so whatever the default of a field, one click followed by OK
    // must give its opposite.
    const Settings before;
    Open o = open(before);
    auto *box = o.dialog->findChild<QCheckBox *>(control);
    QVERIFY(box);
    showTabOf(o, box);
    QTest::mouseClick(box, Qt::LeftButton);
    const Settings after = clickOk(o, before);
    QCOMPARE(value(after), !value(before));

    // Cancel after the same click leaves the setting alone.
    Open again = open(before);
    auto *same = again.dialog->findChild<QCheckBox *>(control);
    showTabOf(again, same);
    QTest::mouseClick(same, Qt::LeftButton);
    QTest::mouseClick(again.child<QPushButton>("cancelButton"), Qt::LeftButton);
    QCOMPARE(again.dialog->result(), int(QDialog::Rejected));
}

void TestOptionsDialog::cancelAndEscapeLeaveEverything()
{
    // With uiSkin 2, the skin list opens on index 2 and Up moves it to index 1. Both Cancel and
    // Escape must reject and hide the dialog.
    Settings settings;
    settings.uiSkin = 2;
    for (bool escape : {false, true}) {
        Open o = open(settings);
        auto *skin = o.child<QComboBox>("skin");
        showTabOf(o, skin);
        skin->setFocus();
        QTest::keyClick(skin, Qt::Key_Up);
        QCOMPARE(skin->currentIndex(), 1);
        if (escape)
            QTest::keyClick(o.dialog.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(o.child<QPushButton>("cancelButton"), Qt::LeftButton);
        QCOMPARE(o.dialog->result(), int(QDialog::Rejected));
        QVERIFY(!o.dialog->isVisible());
    }
    // The same change with OK takes effect: the list index is the stored value.
    Open o = open(settings);
    auto *skin = o.child<QComboBox>("skin");
    showTabOf(o, skin);
    skin->setFocus();
    QTest::keyClick(skin, Qt::Key_Up);
    // The same Up followed by OK stores 1, matching the list index it moved to.
    QCOMPARE(clickOk(o, settings).uiSkin, 1);

    Open quality = open(settings);
    auto *list = quality.child<QComboBox>("imageQuality");
    // With these settings the quality list opens at index 2. Home moves it to index 0, which OK
    // stores as 0.
    QCOMPARE(list->currentIndex(), 2);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(clickOk(quality, settings).imageViewingQuality, 0);
}

void TestOptionsDialog::okWithoutChangesKeepsEverything()
{
    // Sets many fields at once, including pageTurnEffect, which no control shows. OK without a
    // touch must return a Settings equal to the one that opened the dialog.
    Settings settings;
    settings.userSSDelayPercent = -40;
    settings.slideshowAlwaysLoop = false;
    settings.extendedFormatSupport = true;
    settings.supportedMCIFormats = QStringLiteral("*.wav;*.mid;");
    settings.imageViewingQuality = 1;
    settings.largeToolbarImages = false;
    settings.applicationLoadWarning = true;
    settings.showAllPages = false;
    settings.showDlgProgress = true;
    settings.add2Shelf = false;
    settings.uiSkin = 0;
    settings.pageTurnEffect = 1; // not in the dialog: must survive too
    Open o = open(settings);
    // A box checked from the settings enables the Detect button without any click.
    QVERIFY(o.child<QPushButton>("detectButton")->isEnabled());
    QCOMPARE(m_detections, 0); // a box checked from the settings does not detect
    QCOMPARE(o.child<QTabWidget>("tabs")->currentIndex(), 0);
    QCOMPARE(clickOk(o, settings), settings);
}

// Follows the extended formats box through a whole cycle. Checking it enables Detect and runs the
// detector once. Clicking Detect runs it again. Unchecking disables Detect and runs nothing. The
// count after the final recheck is not checked.
void TestOptionsDialog::checkingExtendedFormatsDetectsAtOnce()
{
    Settings settings;
    Open o = open(settings);
    auto *box = o.child<QCheckBox>("extendedFormats");
    auto *detect = o.child<QPushButton>("detectButton");
    QVERIFY(!detect->isEnabled());
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(detect->isEnabled());
    QCOMPARE(m_detections, 1);
    // The message lists the found types as patterns, each followed by a space.
    QCOMPARE(m_messages.texts(),
             QStringList{QStringLiteral("Mavo Album Viewer has detected support on this system for the following file "
                                        "types:\n\n*.mp3 *.avi ")});
    QTest::mouseClick(detect, Qt::LeftButton);
    QCOMPARE(m_detections, 2);
    QTest::mouseClick(box, Qt::LeftButton); // unchecking detects nothing
    QVERIFY(!detect->isEnabled());
    QCOMPARE(m_detections, 2);
    QTest::mouseClick(box, Qt::LeftButton);
    const Settings after = clickOk(o, settings);
    QVERIFY(after.extendedFormatSupport);
    // The stored list uses the same patterns, each ended by a semicolon.
    QCOMPARE(after.supportedMCIFormats, QStringLiteral("*.mp3;*.avi;"));
}

void TestOptionsDialog::detectionThatFindsNothingSaysSo()
{
    // Starts with the box checked and one stored format, so Detect is usable at once.
    Settings settings;
    settings.extendedFormatSupport = true;
    settings.supportedMCIFormats = QStringLiteral("*.wav;");
    Open o = open(settings);
    // Replaces the counting detector after opening, so this test's detection is not counted in
    // m_detections.
    o.dialog->setFormatDetector([] { return QStringList(); });
    QTest::mouseClick(o.child<QPushButton>("detectButton"), Qt::LeftButton);
    QCOMPARE(m_messages.texts(),
             QStringList{QStringLiteral("Mavo Album Viewer could not detect support for any multimedia file types on "
                                        "this system")});
    QCOMPARE(m_messages.messages().first().kind, MessageKind::Information);
    // An empty detection result replaces the stored "*.wav;" with an empty list, rather than
    // keeping the old one.
    QCOMPARE(clickOk(o, settings).supportedMCIFormats, QString());
}

void TestOptionsDialog::uncheckingTheLaunchWarningWarnsEachTime()
{
    // The warning comes only when a click takes the box from checked to unchecked. Each such
    // uncheck adds one more message, and the final unchecked state is what OK stores.
    Settings settings;
    settings.applicationLoadWarning = true;
    Open o = open(settings);
    auto *box = o.child<QCheckBox>("loadWarning");
    showTabOf(o, box);
    QVERIFY(m_messages.texts().isEmpty()); // filling the box is no click
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(m_messages.messages().size(), 1);
    QVERIFY(m_messages.texts().first().startsWith(QStringLiteral("Because applications can contain viruses")));
    QVERIFY(!box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton); // checking again says nothing
    QCOMPARE(m_messages.messages().size(), 1);
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(m_messages.messages().size(), 2);
    QVERIFY(!clickOk(o, settings).applicationLoadWarning);
}

void TestOptionsDialog::helpAsksForTheTopicOfTheTab()
{
    Open o = open(Settings());
    // QSignalSpy records each helpRequested emission with its topic as the first argument.
    QSignalSpy help(o.dialog.get(), &OptionsDialog::helpRequested);
    QTest::mouseClick(o.child<QPushButton>("helpButton"), Qt::LeftButton);
    // Each tab asks for its own topic: tab 0 gives index42.htm and tab 1 gives index43.htm.
    o.child<QTabWidget>("tabs")->setCurrentIndex(1);
    QTest::mouseClick(o.child<QPushButton>("helpButton"), Qt::LeftButton);
    QCOMPARE(help.size(), 2);
    QCOMPARE(help.at(0).at(0).toString(), QStringLiteral("index42.htm"));
    QCOMPARE(help.at(1).at(0).toString(), QStringLiteral("index43.htm"));
    QVERIFY(o.dialog->isVisible()); // help leaves the dialog open
}

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
