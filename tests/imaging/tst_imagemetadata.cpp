// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "imaging/exifreader.h"
#include "imaging/imageservice.h"

namespace {

// MAVO_CORPUS_DIR must be a string literal given by the build, since it is joined to "/" by
// literal concatenation.
QString corpus(const QString &relative)
{
    return QStringLiteral(MAVO_CORPUS_DIR "/") + relative;
}

// Only reached when the manifest exists, because initTestCase tests it first with a short-circuit
// &&.
bool haveMetadataSupport()
{
    // The reference file has EXIF; a build without Exiv2 reads nothing.
    return !ExifReader::cameraDetails(corpus(QStringLiteral("images/jpeg/canon_s5is_gps.jpg"))).isEmpty();
}

} // namespace

// Date, camera name and exposure tests work on strings and numbers and always run; the rest need
// the corpus and Exiv2 and skip themselves through m_ready.
class TestImageMetadata : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dateTextIsReadByPosition_data();
    void dateTextIsReadByPosition();
    void cameraNameAvoidsRepeatingTheMake_data();
    void cameraNameAvoidsRepeatingTheMake();
    void exposureIsWholeSecondsOrAFraction_data();
    void exposureIsWholeSecondsOrAFraction();
    void cameraDetailsOfCorpusFiles_data();
    void cameraDetailsOfCorpusFiles();
    void captionAndKeywordsComeFromIptc();
    void captionIsReadOnlyFromJpegAndTiff();
    void imageDateFallsBackToTheFileDate();
    void malformedMetadataGivesEmptyValues();

private:
    // Set once in initTestCase, which QTest runs before any test slot.
    bool m_ready = false;
};

void TestImageMetadata::initTestCase()
{
    m_ready = QFile::exists(corpus(QStringLiteral("MANIFEST.tsv"))) && haveMetadataSupport();
}

// The expected values show the date is read by character position: "2008-05-08T09.54.28" parses
// like the colon form. Blank text from cameras without a clock, an all-zero date, text shorter
// than date plus time, an invalid month and empty text all give a null QDateTime.
void TestImageMetadata::dateTextIsReadByPosition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("ordinary") << "2008:05:08 09:54:28" << QDateTime(QDate(2008, 5, 8), QTime(9, 54, 28));
    QTest::newRow("other separators") << "2008-05-08T09.54.28" << QDateTime(QDate(2008, 5, 8), QTime(9, 54, 28));
    QTest::newRow("blank date from cameras without clock") << "    :  :     :  :  " << QDateTime();
    QTest::newRow("zero date") << "0000:00:00 00:00:00" << QDateTime();
    QTest::newRow("too short") << "2008:05:08" << QDateTime();
    QTest::newRow("month 13") << "2008:13:08 09:54:28" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

void TestImageMetadata::dateTextIsReadByPosition()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    QCOMPARE(ExifReader::parseExifDateTime(text), expected);
}

// The make is left out when the model already starts with it, ignoring case ("CANON" and "Canon
// EOS 350D"). "NIKON CORPORATION" with "NIKON D70" gives the model alone, and an empty make gives
// the model too.
void TestImageMetadata::cameraNameAvoidsRepeatingTheMake_data()
{
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("expected");
    QTest::newRow("model contains make") << "Canon" << "Canon PowerShot S5 IS" << "Canon PowerShot S5 IS";
    QTest::newRow("case differs") << "CANON" << "Canon EOS 350D" << "Canon EOS 350D";
    QTest::newRow("make with blank gives model") << "NIKON CORPORATION" << "NIKON D70" << "NIKON D70";
    QTest::newRow("make and model joined") << "Nokia" << "N70-1" << "Nokia N70-1";
    // A trailing NUL and blanks on the make and blanks around the model are dropped before joining
    // with one space.
    QTest::newRow("trailing NUL and blanks") << QString(QStringLiteral("Sony ")) + QChar(0) << " D5803 "
                                             << "Sony D5803";
    QTest::newRow("no make") << "" << "X100" << "X100";
}

void TestImageMetadata::cameraNameAvoidsRepeatingTheMake()
{
    QFETCH(QString, make);
    QFETCH(QString, model);
    QFETCH(QString, expected);
    QCOMPARE(ExifReader::cameraName(make, model), expected);
}

// Above one second the text is whole seconds, rounded half to even (2.5 gives 2). One second or
// less is written 1/n with n = round(1/seconds): 0.004 gives 250 and 0.007396 gives 1/0.007396 ≈
// 135.2, so 135. Zero and negative times give empty text.
void TestImageMetadata::exposureIsWholeSecondsOrAFraction_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("four seconds") << 4.0 << "4 Seconds";
    QTest::newRow("2.5 rounds to even") << 2.5 << "2 Seconds";
    QTest::newRow("one second is a fraction") << 1.0 << "1/1 Second";
    QTest::newRow("1/250") << 0.004 << "1/250 Second";
    QTest::newRow("0.007396") << 0.007396 << "1/135 Second";
    QTest::newRow("zero") << 0.0 << "";
    QTest::newRow("negative") << -1.0 << "";
}

void TestImageMetadata::exposureIsWholeSecondsOrAFraction()
{
    QFETCH(double, seconds);
    QFETCH(QString, expected);
    QCOMPARE(ExifReader::exposureText(seconds), expected);
}

// The result is camera name, then ", " and the exposure, leaving out the exposure part when the
// file has none. A JPEG without EXIF gives empty text, and so does a PNG, even though it holds an
// EXIF chunk.
void TestImageMetadata::cameraDetailsOfCorpusFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Canon compact") << "images/jpeg/canon_s5is_gps.jpg" << "Canon PowerShot S5 IS, 1/1000 Second";
    QTest::newRow("Nokia phone") << "images/jpeg/iptc.jpg" << "Nokia N70-1, 1/135 Second";
    QTest::newRow("long exposure") << "images/jpeg/exiftool_canon_makernote.jpg"
                                   << "Canon EOS DIGITAL REBEL, 4 Seconds";
    QTest::newRow("no exposure") << "images/jpeg/exiftool_reference.jpg" << "FUJIFILM FinePix2400Zoom";
    QTest::newRow("no EXIF") << "images/jpeg/ijg_testorig.jpg" << "";
    QTest::newRow("PNG is not asked") << "images/png/exif_chunk.png" << "";
}

void TestImageMetadata::cameraDetailsOfCorpusFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    if (!m_ready)
        QSKIP("corpus or metadata support not available");
    QCOMPARE(ImageService().getCameraDetails(corpus(file)), expected);
}

// The keyword list is an out parameter; the "stale" entry it starts with must be gone afterwards,
// so the call replaces the list rather than appending to it.
void TestImageMetadata::captionAndKeywordsComeFromIptc()
{
    if (!m_ready)
        QSKIP("corpus or metadata support not available");
    ImageService service;
    QStringList keywords{QStringLiteral("stale")};
    QCOMPARE(service.getImageCaption(corpus(QStringLiteral("images/jpeg/exiftool_reference.jpg")), &keywords),
             QStringLiteral("A witty caption"));
    QVERIFY(keywords.contains(QStringLiteral("jambalaya")));
    QVERIFY(!keywords.contains(QStringLiteral("stale")));

    // Same list reused: a size of exactly 7 shows the first file's keywords were dropped, and
    // "HvK" shows the IPTC order is kept.
    service.getImageCaption(corpus(QStringLiteral("images/jpeg/iptc.jpg")), &keywords);
    QCOMPARE(keywords.value(0), QStringLiteral("HvK"));
    QVERIFY(keywords.contains(QStringLiteral("Budapest")));
    QCOMPARE(keywords.size(), 7);
}

// The JPEG's bytes under a .png name give no caption and an emptied keyword list, so whether
// metadata is read at all depends on the extension, not the content.
void TestImageMetadata::captionIsReadOnlyFromJpegAndTiff()
{
    if (!m_ready)
        QSKIP("corpus or metadata support not available");
    QTemporaryDir dir;
    const QString renamed = dir.filePath(QStringLiteral("captioned.png"));
    QVERIFY(QFile::copy(corpus(QStringLiteral("images/jpeg/exiftool_reference.jpg")), renamed));
    QStringList keywords{QStringLiteral("stale")};
    QCOMPARE(ImageService().getImageCaption(renamed, &keywords), QString());
    QVERIFY(keywords.isEmpty());
}

// With the second argument false there is no fallback: a file without an EXIF date gives an
// invalid QDateTime.
void TestImageMetadata::imageDateFallsBackToTheFileDate()
{
    if (!m_ready)
        QSKIP("corpus or metadata support not available");
    ImageService service;
    QCOMPARE(service.getImageDate(corpus(QStringLiteral("images/jpeg/exiftool_reference.jpg")), false),
             QDateTime(QDate(2004, 2, 26), QTime(9, 36, 46)));
    // Without the DateTime tag the original date serves.
    QCOMPARE(service.getImageDate(corpus(QStringLiteral("images/jpeg/iptc.jpg")), false),
             QDateTime(QDate(2006, 7, 8), QTime(21, 14, 45)));
    const QString png = corpus(QStringLiteral("images/png/exif_chunk.png"));
    QVERIFY(!service.getImageDate(png, false).isValid());
    // With true, the PNG's date is its file modification time.
    QCOMPARE(service.getImageDate(png, true), QFileInfo(png).lastModified());
    QVERIFY(!service.getImageDate(corpus(QStringLiteral("images/jpeg/ijg_testorig.jpg")), false).isValid());
}

// Nothing inside the loop is compared; it passes as long as no file, malformed ones included,
// makes the readers crash or hang.
void TestImageMetadata::malformedMetadataGivesEmptyValues()
{
    if (!m_ready)
        QSKIP("corpus or metadata support not available");
    ImageService service;
    // Every corpus file, including the adversarial ones, under a name that asks for metadata.
    QTemporaryDir dir;
    QDirIterator it(corpus(QStringLiteral("images")), QDir::Files, QDirIterator::Subdirectories);
    int index = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        // A running index keeps names unique, since files from different subfolders may share a
        // name.
        const QString asJpeg = dir.filePath(QStringLiteral("f%1.jpg").arg(index++));
        QVERIFY(QFile::copy(file, asJpeg));
        QStringList keywords;
        service.getImageCaption(asJpeg, &keywords);
        service.getImageDate(asJpeg, true);
        service.getCameraDetails(asJpeg);
    }
    // A fresh temporary folder ensures "none.jpg" does not exist; even with the file-date fallback
    // a missing file gives an invalid date.
    QTemporaryDir missing;
    QCOMPARE(service.getCameraDetails(missing.filePath(QStringLiteral("none.jpg"))), QString());
    QVERIFY(!service.getImageDate(missing.filePath(QStringLiteral("none.jpg")), true).isValid());
}

// Creates a QCoreApplication but no GUI.
QTEST_GUILESS_MAIN(TestImageMetadata)
#include "tst_imagemetadata.moc"
