// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "navigation/slideshow.h"
#include "navigation/ui/slideshowkeyfilter.h"

namespace {

/** A control that records the keys that reach it. */
class KeyRecorder : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    // Key codes in arrival order; the tests read this to tell whether the slideshow's key filter
    // let a key through or kept it.
    QList<int> pressed;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Recorded before the base class handles the key, so the list holds every key delivered
        // here while the line edit still edits as usual.
        pressed << event->key();
        QLineEdit::keyPressEvent(event);
    }
};

// A three-page album whose pageDelay callback ignores its page argument and returns 0. That is
// enough for the show to start and run its timer without any album files.
SlideshowAlbum threePages()
{
    SlideshowAlbum album;
    album.pageCount = 3;
    album.pageDelay = [](int) { return 0; };
    return album;
}

} // namespace

// Each test function gets its own show, window and filter from init(), so running state and speed
// never carry over between test functions.
class TestSlideshowKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void escapeStopsARunningShowFirst();
    void escapeWhileStoppedReachesTheControl();
    void speedKeysOnRelease_data();
    void speedKeysOnRelease();
    void keysOfOtherWindowsAreLeftAlone();

private:
    std::unique_ptr<QWidget> m_window;
    KeyRecorder *m_edit = nullptr;
    std::unique_ptr<Slideshow> m_show;
};

// The filter is built on the show and parented to the window, so it goes away with the window.
// Focus is set only after the wait confirms the window is active, so key clicks start at the edit
// inside the filtered window.
void TestSlideshowKeys::init()
{
    m_show = std::make_unique<Slideshow>();
    m_show->setAlbum(threePages());
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_edit = new KeyRecorder(m_window.get());
    layout->addWidget(m_edit);
    new SlideshowKeyFilter(*m_show, m_window.get());
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_edit->setFocus();
}

// The window, which owns the filter built on the show, is destroyed before the show itself.
void TestSlideshowKeys::cleanup()
{
    m_window.reset();
    m_show.reset();
}

// While the show runs, Esc is consumed to stop both the show and its timer and never reaches the
// edit. Once the show has stopped, the next Esc is delivered normally.
void TestSlideshowKeys::escapeStopsARunningShowFirst()
{
    m_show->start();
    QVERIFY(m_show->isTimerActive());
    QTest::keyClick(m_edit, Qt::Key_Escape);
    QVERIFY(!m_show->isRunning());
    QVERIFY(!m_show->isTimerActive());
    QVERIFY(!m_edit->pressed.contains(Qt::Key_Escape)); // nothing else saw this Esc
    // The next Esc is the window's again.
    QTest::keyClick(m_edit, Qt::Key_Escape);
    QVERIFY(m_edit->pressed.contains(Qt::Key_Escape));
}

void TestSlideshowKeys::escapeWhileStoppedReachesTheControl()
{
    // A stopped show must not emit runningChanged for Esc at all; the spy counts any emission.
    QSignalSpy running(m_show.get(), &Slideshow::runningChanged);
    QTest::keyClick(m_edit, Qt::Key_Escape);
    QCOMPARE(running.size(), 0);
    // Exactly one Esc arrives, so a stopped show's filter neither swallows nor duplicates it.
    QCOMPARE(m_edit->pressed, QList<int>{Qt::Key_Escape});
}

// Each row gives the keys typed, the expected speedPercent and the last status text. By the rows,
// a period adds 10 and a comma takes 20; nine periods reach 90 and eleven still give 90.
void TestSlideshowKeys::speedKeysOnRelease_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("text");
    QTest::newRow("faster") << "." << 10 << "Slideshow display speed: 10% faster";
    QTest::newRow("slower") << "," << -20 << "Slideshow display speed: 20% slower";
    QTest::newRow("nine times faster") << "........." << 90 << "Slideshow display speed: 90% faster";
    QTest::newRow("then no faster") << "..........." << 90 << "Slideshow display speed: 90% faster";
}

void TestSlideshowKeys::speedKeysOnRelease()
{
    QFETCH(QString, keys);
    QFETCH(int, speed);
    QFETCH(QString, text);
    // Stopped: the keys are plain keys.
    QTest::keyClick(m_edit, Qt::Key_Period);
    // The show has not started, so a period must leave the speed at 0.
    QCOMPARE(m_show->speedPercent(), 0);

    m_show->start();
    QSignalSpy texts(m_show.get(), &Slideshow::statusTextChanged);
    // The press alone changes nothing; the release does.
    QTest::keyPress(m_edit, Qt::Key_Comma);
    QCOMPARE(m_show->speedPercent(), 0);
    QTest::keyRelease(m_edit, Qt::Key_Comma);
    QCOMPARE(m_show->speedPercent(), -20);
    // The speed is reset to 0 and the spy emptied, so the loop below starts from a known speed and
    // only its own emissions are counted.
    m_show->setSpeedPercent(0);
    texts.clear();

    // Each character becomes one press and release of the matching key; the rows use only '.' and
    // ','.
    for (const QChar key : keys)
        QTest::keyClick(m_edit, key == u'.' ? Qt::Key_Period : Qt::Key_Comma);
    QCOMPARE(m_show->speedPercent(), speed);
    QCOMPARE(texts.size(), keys.size()); // each key counted once, though it travels up to the window
    QCOMPARE(texts.last().at(0).toString(), text);
}

void TestSlideshowKeys::keysOfOtherWindowsAreLeftAlone()
{
    m_show->start();
    QWidget dialog;
    auto *edit = new KeyRecorder(&dialog);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Period);
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(m_show->isRunning());
    QCOMPARE(m_show->speedPercent(), 0);
    // The extra parentheses keep the comma inside the initializer list from splitting the macro's
    // arguments.
    QCOMPARE(edit->pressed, (QList<int>{Qt::Key_Period, Qt::Key_Escape}));
}

QTEST_MAIN(TestSlideshowKeys)
#include "tst_slideshowkeys.moc"
