// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "imaging/fallbackdecoder.h"
#include "imaging/imagemasks.h"
#include "imaging/zoomsteps.h"

// Test slots for the mask list matcher, the file-kind predicates, the supported-mask strings and
// the zoom step function; since QTEST_APPLESS_MAIN creates no application object, every one of
// these functions must work without one.
class TestImageMasks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void maskListMatchesWholeExtensions_data();
    void maskListMatchesWholeExtensions();
    void fileKindTestsUseTheExtensionOnly_data();
    void fileKindTestsUseTheExtensionOnly();
    void supportedMasksAddIconsAndExtendedFormats();
    void zoomStepsStopAtFitPercent_data();
    void zoomStepsStopAtFitPercent();
};

// Masks are "*.EXT" entries split by semicolons, with or without a trailing one ("*.jpg;*.png" has
// none). A row passes only if the file's last extension equals a whole entry, ignoring case, so
// "jpg" must not match "*.XJPG" nor "xjpg" "*.JPG". A name with no extension, or one ending in a
// lone dot, counts as "NOTHING", and "*.*" matches every name, even one with no extension.
void TestImageMasks::maskListMatchesWholeExtensions_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("masks");
    QTest::addColumn<bool>("expected");
    QTest::newRow("exact") << "a/photo.jpg" << "*.JPG;*.PNG;" << true;
    QTest::newRow("case-insensitive list") << "photo.PNG" << "*.jpg;*.png" << true;
    QTest::newRow("JPG does not match XJPG") << "photo.jpg" << "*.XJPG;" << false;
    QTest::newRow("XJPG does not match JPG") << "photo.xjpg" << "*.JPG;" << false;
    QTest::newRow("no extension is NOTHING") << "README" << "*.NOTHING;" << true;
    QTest::newRow("lone dot is NOTHING") << "name." << "*.NOTHING;" << true;
    QTest::newRow("no extension, ordinary list") << "README" << "*.JPG;" << false;
    QTest::newRow("star dot star matches all") << "anything.xyz" << "*.*" << true;
    QTest::newRow("star dot star with semicolon") << "README" << "*.*;" << true;
    // The extension is looked for only after the last slash, so the dot in the folder name
    // "my.pictures" gives README no extension and no match.
    QTest::newRow("dot in folder is no extension") << "my.pictures/README" << "*.PICTURES/README;" << false;
    // Only the part after the last dot counts: "archive.tar.gz" has the extension GZ, not TAR.
    QTest::newRow("last extension counts") << "archive.tar.gz" << "*.TAR;" << false;
}

void TestImageMasks::maskListMatchesWholeExtensions()
{
    QFETCH(QString, fileName);
    QFETCH(QString, masks);
    QFETCH(bool, expected);
    QCOMPARE(matchesMaskList(fileName, masks), expected);
}

// One bool column per predicate; "jpegWithExtra" is the answer of isJpegFile with its second
// argument set to true.
void TestImageMasks::fileKindTestsUseTheExtensionOnly_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("jpeg");
    QTest::addColumn<bool>("jpegWithExtra");
    QTest::addColumn<bool>("gif");
    QTest::addColumn<bool>("metafile");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<bool>("video");
    QTest::newRow("jpg") << "x.JPG" << true << true << false << false << false << false;
    QTest::newRow("jpe") << "x.jpe" << true << true << false << false << false << false;
    QTest::newRow("jpeg") << "x.jpeg" << true << true << false << false << false << false;
    // XJPG and XJP count as JPEG only when the extra flag is passed.
    QTest::newRow("xjpg") << "x.xjpg" << false << true << false << false << false << false;
    QTest::newRow("xjp") << "x.XJP" << false << true << false << false << false << false;
    QTest::newRow("gif") << "x.gif" << false << false << true << false << false << false;
    QTest::newRow("wmf") << "x.wmf" << false << false << false << true << false << false;
    QTest::newRow("emf") << "x.EMF" << false << false << false << true << false << false;
    QTest::newRow("nef") << "x.nef" << false << false << false << false << true << false;
    QTest::newRow("dng") << "x.DNG" << false << false << false << false << true << false;
    // Extensions missing from a predicate's list get false from all six, e.g. CR3 is no raw file
    // and MP4 no video, while DAT is one.
    QTest::newRow("cr3 is not on the raw list") << "x.cr3" << false << false << false << false << false << false;
    QTest::newRow("dat is a video") << "x.dat" << false << false << false << false << false << true;
    QTest::newRow("wmv") << "x.WMV" << false << false << false << false << false << true;
    QTest::newRow("mp4 is not") << "x.mp4" << false << false << false << false << false << false;
}

// Every predicate is asked about every name, so each row also proves that no other kind claims
// that extension.
void TestImageMasks::fileKindTestsUseTheExtensionOnly()
{
    QFETCH(QString, fileName);
    QFETCH(bool, jpeg);
    QFETCH(bool, jpegWithExtra);
    QFETCH(bool, gif);
    QFETCH(bool, metafile);
    QFETCH(bool, raw);
    QFETCH(bool, video);
    QCOMPARE(isJpegFile(fileName), jpeg);
    QCOMPARE(isJpegFile(fileName, true), jpegWithExtra);
    QCOMPARE(isGifFile(fileName), gif);
    QCOMPARE(isMetafileName(fileName), metafile);
    QCOMPARE(isRawFile(fileName), raw);
    QCOMPARE(isVideoFile(fileName), video);
}

// The first flag must append exactly "*.ICO;" to the base string and change nothing else. The
// second adds the fallback decoder's formats only when it is available at run time; without it the
// string equals the base.
void TestImageMasks::supportedMasksAddIconsAndExtendedFormats()
{
    const QString base = supportedImageMasks(false, false);
    QVERIFY(base.startsWith(QLatin1String("*.BMP;*.CUR;*.DIB;")));
    QVERIFY(base.endsWith(QLatin1String("*.PSP;*.PSPIMAGE;*.EPS;")));
    QVERIFY(!matchesMaskList(QStringLiteral("x.ico"), base));
    QVERIFY(matchesMaskList(QStringLiteral("x.ico"), supportedImageMasks(true, false)));
    QCOMPARE(supportedImageMasks(true, false), base + QLatin1String("*.ICO;"));

    const QString extended = supportedImageMasks(false, true);
    // Tied to FallbackDecoder::isAvailable() so the test passes in builds with and without that
    // decoder.
    QCOMPARE(matchesMaskList(QStringLiteral("x.xcf"), extended), FallbackDecoder::isAvailable());
    if (FallbackDecoder::isAvailable())
        QVERIFY(extended.endsWith(QLatin1String("*.XBM;*.XCF;*.XPM;")));
    else
        QCOMPARE(extended, base);
}

// Worked rows: below 25 the step is 5 (20 to 25, 6 down to 5, and 5 is the floor); from 25 up it
// is 25 (25 to 50, 100 to 125, 300 down to 275); from 300 up it is 100. An off-step value is first
// taken to its step (7 in gives 10, 299 in gives 400). A fit of 0 means none; otherwise fit
// replaces the next step only if it lies strictly between current and that step (110 between 100
// and 125, but not 130, nor 110 when current is 110).
void TestImageMasks::zoomStepsStopAtFitPercent_data()
{
    QTest::addColumn<bool>("zoomIn");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("fit");
    QTest::addColumn<int>("expected");
    QTest::newRow("in from 100") << true << 100 << 0 << 125;
    QTest::newRow("out from 100") << false << 100 << 0 << 75;
    QTest::newRow("in from 20") << true << 20 << 0 << 25;
    QTest::newRow("in from 25 crosses into quarter steps") << true << 25 << 0 << 50;
    QTest::newRow("in from 300") << true << 300 << 0 << 400;
    QTest::newRow("in from 299 steps from 300") << true << 299 << 0 << 400;
    QTest::newRow("out from 300") << false << 300 << 0 << 275;
    QTest::newRow("out from 5 stays") << false << 5 << 0 << 5;
    QTest::newRow("out from 6") << false << 6 << 0 << 5;
    QTest::newRow("in from 7 rounds to the step") << true << 7 << 0 << 10;
    QTest::newRow("in stops at fit") << true << 100 << 110 << 110;
    QTest::newRow("out stops at fit") << false << 125 << 110 << 110;
    QTest::newRow("fit beyond the step is ignored") << true << 100 << 130 << 125;
    QTest::newRow("fit equal to current is ignored") << true << 110 << 110 << 125;
    QTest::newRow("in from fit goes on") << true << 110 << 110 << 125;
}

void TestImageMasks::zoomStepsStopAtFitPercent()
{
    QFETCH(bool, zoomIn);
    QFETCH(int, current);
    QFETCH(int, fit);
    QFETCH(int, expected);
    QCOMPARE(nextZoomPercent(zoomIn, current, fit), expected);
}

// Builds main() without a QApplication, so no display is needed.
QTEST_APPLESS_MAIN(TestImageMasks)
#include "tst_imagemasks.moc"
