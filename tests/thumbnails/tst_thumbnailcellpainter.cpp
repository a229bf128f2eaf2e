// SPDX-License-Identifier: GPL-3.0-or-later
// The captions of thumbnail cells, above all the detail lines of the image
// index window's "Small Thumbs" and "Images" displays: what text goes where.
#include <QDateTime>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextItem>

#include "thumbnails/thumbnailcellpainter.h"
#include "thumbnails/thumbnaildetails.h"
#include "thumbnails/thumbnailgridlayout.h"

namespace {

// A paint device that keeps the texts drawn on it with their positions, top to bottom.
class TextRecorder : public QPaintDevice
{
public:
    // One drawn text, with the point the painter handed to the engine for it.
    struct Text {
        QString text;
        QPointF position;
    };

    // Filled in drawing order, so a test can read both which lines were drawn and whether they run
    // down the cell.
    QList<Text> texts;

    // m_engine is mutable, which lets this const override return a non-const pointer to it.
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    // Reports a fixed 1000 by 1000 pixel, 96 dpi, 32-bit device with a pixel ratio of 1, so
    // painting does not depend on any screen; every other metric reads as 1.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 1000;
        case PdmHeight: return 1000;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        // With a ratio of 1, the scaled ratio is just devicePixelRatioFScale().
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 1;
        }
    }

private:
    // An engine that draws nothing. It drops state changes and pixmaps and only appends each text
    // item to its owner's texts.
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(TextRecorder *owner) : m_owner(owner) {}
        // begin returns true so that QPainter becomes active on the recorder.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        // The text and its position are stored as received. The test later compares the y values
        // of successive lines.
        void drawTextItem(const QPointF &p, const QTextItem &item) override { m_owner->texts.append({item.text(), p}); }
        Type type() const override { return User; }

    private:
        TextRecorder *m_owner;
    };
    // Built with this recorder as owner, so every text item lands in this object's texts.
    mutable Engine m_engine{this};
};

} // namespace

// Tests that drive ThumbnailCellPainter::drawCaption into a TextRecorder and compare the recorded
// lines, along with the size and date texts of ThumbnailDetails that the captions show.
class TestThumbnailCellPainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void captionsShowTheDetails_data();
    void captionsShowTheDetails();
    void sizesReadAsOnTheAlbumsHomePlatform_data();
    void sizesReadAsOnTheAlbumsHomePlatform();
    void narrowCaptionsAreShortened();
    void detailLinesFitTheCaptionColumn();

private:
    // Holds the single picture file that initTestCase writes and that every test in this class
    // draws the caption of.
    QTemporaryDir m_dir;
    QString m_file;
};

// Writes a file whose size and modification time are known, so the expected detail texts can be
// computed.
void TestThumbnailCellPainter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("harbour.jpg"));
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // 1536 bytes is 1.5 × 1024, which sizeTextOf shows as "1.5 KB" in the data rows.
    QVERIFY(file.write(QByteArray(1536, 'x')) == 1536);
    QVERIFY(file.flush());
    // The time set here is the same one that captionsShowTheDetails_data formats with
    // dateTimeTextOf.
    QVERIFY(file.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), QFileDevice::FileModificationTime));
}

// Each row gives a display mode, the caption width in pixels and the lines expected from top to
// bottom. In these rows mode 1 gives three lines, mode 3 one bracketed line, and mode 2 the name
// only.
void TestThumbnailCellPainter::captionsShowTheDetails_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("lines");

    // The expected date comes from the same function the captions use, so the rows do not depend
    // on the date format.
    const QString date = ThumbnailDetails::dateTimeTextOf(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    // The name has no ".jpg" because captionsShowTheDetails turns on hiding file extensions.
    QTest::newRow("small thumbs: name, size, date") << 1 << 400 << QStringList{"harbour", "1.5 KB", date};
    QTest::newRow("images: details in brackets") << 3 << 600
                                                 << QStringList{"harbour  (1.5 KB, " + date + ")"};
    // At 120 pixels the bracketed line of the row above cannot fit, so only the name is expected.
    QTest::newRow("images: name alone when the details do not fit") << 3 << 120 << QStringList{"harbour"};
    QTest::newRow("thumbnails: name only") << 2 << 400 << QStringList{"harbour"};
}

void TestThumbnailCellPainter::captionsShowTheDetails()
{
    QFETCH(int, mode);
    QFETCH(int, width);
    QFETCH(QStringList, lines);

    ThumbnailGridLayout layout;
    const QFontMetrics metrics(QGuiApplication::font());
    // The layout measures with the same font metrics that the check below uses for width, so
    // "fits" means the same thing on both sides.
    layout.setTextMeasure([metrics](const QString &text) { return metrics.horizontalAdvance(text); }, metrics.height());
    layout.setDisplayMode(mode);
    ThumbnailCellPainter cells(layout, ThumbnailCellColors(), QGuiApplication::font());
    cells.setHideFileExtensions(true);
    TextRecorder recorder;
    {
        QPainter painter(&recorder);
        painter.setFont(QGuiApplication::font());
        // The rectangle is three text lines plus 20 pixels tall, enough for the three-line row.
        cells.drawCaption(painter, QRect(10, 10, width, 3 * metrics.height() + 20), m_file, false);
    }
    QStringList seen;
    qreal lastY = -1;
    for (const TextRecorder::Text &text : std::as_const(recorder.texts)) {
        seen << text.text;
        // No drawn line may be wider than the caption rectangle.
        QVERIFY2(metrics.horizontalAdvance(text.text) <= width, qPrintable(text.text));
        // The y values must strictly increase, so each line sits below the one before it and the
        // drawing order matches the expected list.
        QVERIFY2(text.position.y() > lastY, "the lines go top to bottom");
        lastY = text.position.y();
    }
    // This also checks the count: no extra or missing lines.
    QCOMPARE(seen, lines);
}

// Covers the unit steps. 1023 stays in bytes. 5 MB + 300 KB is 5,550,080 bytes, about 5.29 MB,
// shown with one decimal as "5.3 MB". A whole 3 GB still shows ".0".
void TestThumbnailCellPainter::sizesReadAsOnTheAlbumsHomePlatform_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << qint64(0) << "0 bytes";
    QTest::newRow("bytes") << qint64(1023) << "1023 bytes";
    QTest::newRow("kilobytes") << qint64(1536) << "1.5 KB";
    QTest::newRow("megabytes") << qint64(5 * 1024 * 1024 + 300 * 1024) << "5.3 MB";
    // The cast comes first because 3 × 1024³ = 3,221,225,472 does not fit in an int.
    QTest::newRow("gigabytes") << qint64(3) * 1024 * 1024 * 1024 << "3.0 GB";
}

void TestThumbnailCellPainter::sizesReadAsOnTheAlbumsHomePlatform()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(ThumbnailDetails::sizeTextOf(bytes), text);
}

// A 30-pixel-wide small-thumbs caption must still give three lines, each cut short with dots.
// Extensions are not hidden here.
void TestThumbnailCellPainter::narrowCaptionsAreShortened()
{
    ThumbnailGridLayout layout;
    const QFontMetrics metrics(QGuiApplication::font());
    layout.setTextMeasure([metrics](const QString &text) { return metrics.horizontalAdvance(text); }, metrics.height());
    layout.setDisplayMode(1);
    ThumbnailCellPainter cells(layout, ThumbnailCellColors(), QGuiApplication::font());
    TextRecorder recorder;
    {
        QPainter painter(&recorder);
        painter.setFont(QGuiApplication::font());
        cells.drawCaption(painter, QRect(0, 0, 30, 200), m_file, false);
    }
    QCOMPARE(recorder.texts.size(), 3);
    for (const TextRecorder::Text &text : std::as_const(recorder.texts)) {
        QVERIFY2(text.text.endsWith(QLatin1String("...")), qPrintable(text.text));
        // Four characters is one kept character plus the three dots.
        QVERIFY2(text.text.size() >= 4, "at least one character is kept before the dots");
    }
}

// Checks that each date text, minutes included, comes back unshortened from elided at the width
// textWidth(false) reports for this display.
void TestThumbnailCellPainter::detailLinesFitTheCaptionColumn()
{
    // A full-size thumbnail with details beside it: the column is as wide as the widest date the line can show.
    ThumbnailGridLayout layout;
    const QFontMetrics metrics(QGuiApplication::font());
    layout.setTextMeasure([metrics](const QString &text) { return metrics.horizontalAdvance(text); }, metrics.height());
    layout.setDisplay(ThumbnailDisplay::FullSize);
    layout.setPosition(ThumbnailPosition::ThumbLeft);
    layout.setTextDisplay(TextDisplay::MultilineDetails);
    for (const QDateTime &when : {QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)),
                                  QDateTime(QDate(2024, 9, 30), QTime(12, 0, 0)),
                                  QDateTime(QDate(1999, 1, 1), QTime(0, 0, 0))}) {
        const QString text = ThumbnailDetails::dateTimeTextOf(when);
        // "mm" of these times is 59, 00 and 00, so the minutes must appear in the text.
        QVERIFY2(text.contains(when.time().toString(QStringLiteral("mm"))), qPrintable(text));
        QVERIFY2(layout.elided(text, layout.textWidth(false)) == text, qPrintable(text));
    }
}

// QTEST_MAIN gives the test the GUI application that fonts and QPainter need.
QTEST_MAIN(TestThumbnailCellPainter)
#include "tst_thumbnailcellpainter.moc"
