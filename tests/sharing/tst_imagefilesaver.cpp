// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include "imaging/exifreader.h"
#include "imaging/fallbackdecoder.h"
#include "imaging/imageservice.h"
#include "sharing/imagefilesaver.h"

// Lets SavedImageType serve as a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(SavedImageType)

namespace {

/** A picture of @p colours distinct colours in bands, with noise so that GIF's code table fills and restarts. */
QImage bandedPicture(int width, int height, int colours)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed seed makes each call with the same arguments give the same picture. initTestCase
    // writes the PNG and the JPEG from identical pixels, and gifKeepsEveryPixelOfAPaletteImage
    // compares against a regenerated original.
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A linear congruential step. Unsigned overflow wraps modulo 2^32, which is well
            // defined.
            seed = seed * 1103515245u + 12345u;
            // Uses the higher bits, then takes the remainder so that the index lies in [0,
            // colours).
            const int index = int((seed >> 16) % quint32(colours));
            // Because 7 is odd, index*7 % 256 differs for every index below 256, so each index
            // gets its own colour. For example, index 3 becomes (21, 39, 87).
            image.setPixel(x, y, qRgb(index * 7 % 256, index * 13 % 256, index * 29 % 256));
        }
    }
    return image;
}

// Bitwise reflected CRC-32, the checksum PNG stores after each chunk. Applied to (0u - (crc &
// 1u)), the mask is all ones when the low bit is set and zero otherwise, so the polynomial is
// XORed in only then. The final inversion completes the standard value.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Most significant byte first. For example, 13 becomes the bytes 00 00 00 0D.
QByteArray bigEndian(quint32 value)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
    return bytes;
}

/** A PNG whose header declares @p side × @p side pixels and that holds no picture data. */
QByteArray hugePngHeader(quint32 side)
{
    // The chunk type followed by width, height and five more data bytes. This is the exact span
    // the CRC below covers, and the length field is left out of it.
    const QByteArray header = QByteArray("IHDR") + bigEndian(side) + bigEndian(side) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // The length field is 13: 4 bytes of width, 4 of height and 5 more.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + header + bigEndian(crc32(header));
}

// Returns an empty array when the file can't be opened.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

/** Saving a copy of a picture: byte copies, conversions to every type of the dialog, and failures. */
class TestImageFileSaver : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Both sources come from the same generated picture. The JPEG is saved at quality 60, so its
    // pixels differ from the PNG's.
    void initTestCase();
    void sameExtensionCopiesByteForByte_data();
    void sameExtensionCopiesByteForByte();
    void convertsToEveryTypeOfTheDialog_data();
    void convertsToEveryTypeOfTheDialog();
    void gifKeepsEveryPixelOfAPaletteImage();
    void conversionKeepsTheCameraDetails_data();
    void conversionKeepsTheCameraDetails();
    void targetTypeFollowsTheExtension_data();
    void targetTypeFollowsTheExtension();
    void failuresNameTheFileAndLeaveTheTarget_data();
    void failuresNameTheFileAndLeaveTheTarget();

private:
    // Shared by every test, so files from earlier tests and rows stay in it until the run ends.
    QTemporaryDir m_dir;
    QString m_png;
    QString m_jpeg;
    // One service is shared by every ImageFileSaver the tests create.
    ImageService m_images;
};

void TestImageFileSaver::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_png = m_dir.filePath(QStringLiteral("source.png"));
    m_jpeg = m_dir.filePath(QStringLiteral("beach.jpg"));
    QVERIFY(bandedPicture(64, 48, 40).save(m_png));
    QVERIFY(bandedPicture(64, 48, 40).save(m_jpeg, "JPEG", 60));
}

// When the target's extension matches the source's, the chosen type is ignored: "png whatever the
// filter" chooses Gif. The case of the extension also doesn't matter, as ".jpg" to ".JPG" shows.
void TestImageFileSaver::sameExtensionCopiesByteForByte_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("targetName");
    QTest::addColumn<SavedImageType>("chosen");
    QTest::newRow("jpg as JPG") << "beach.jpg" << "copy.JPG" << SavedImageType::Jpeg;
    QTest::newRow("png whatever the filter") << "source.png" << "copy.png" << SavedImageType::Gif;
}

void TestImageFileSaver::sameExtensionCopiesByteForByte()
{
    QFETCH(QString, source);
    QFETCH(QString, targetName);
    QFETCH(SavedImageType, chosen);
    const QString from = m_dir.filePath(source);
    const QString target = m_dir.filePath(targetName);
    // A plain copy encodes nothing, so no JPEG quality is needed.
    QVERIFY(ImageFileSaver::isPlainCopy(from, target));
    QVERIFY(!ImageFileSaver::needsJpegQuality(from, target));
    // An existing target is overwritten.
    QFile old(target);
    // The target is filled with other bytes first, so the byte comparison below proves it was
    // overwritten.
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    ImageFileSaver saver(m_images);
    // A quality of 10 would visibly change a re-encoded JPEG. Byte equality shows it went unused.
    QVERIFY2(saver.save(from, target, chosen, 10), qPrintable(saver.errorString()));
    QCOMPARE(readAll(target), readAll(from));
}

// Each row names a target, the chosen type, the bytes the written file must begin with, and
// whether the pixels must survive exactly. JPEG is lossy, so its rows compare only the size.
void TestImageFileSaver::convertsToEveryTypeOfTheDialog_data()
{
    QTest::addColumn<QString>("targetName");
    QTest::addColumn<SavedImageType>("chosen");
    QTest::addColumn<QByteArray>("start"); // the file's first bytes
    QTest::addColumn<bool>("exactPixels");

    QTest::newRow("jpeg") << "out.jpg" << SavedImageType::Jpeg << QByteArray("\xFF\xD8\xFF", 3) << false;
    // The ".jpeg" name wins over the chosen Png, so a JPEG is written.
    QTest::newRow("jpeg by another JPEG name") << "out.jpeg" << SavedImageType::Png << QByteArray("\xFF\xD8\xFF", 3)
                                              << false;
    QTest::newRow("gif") << "out.gif" << SavedImageType::Gif << QByteArray("GIF89a") << true;
    QTest::newRow("tiff") << "out.tif" << SavedImageType::Tiff << QByteArray("II*\0", 4) << true;
    QTest::newRow("pcx") << "out.pcx" << SavedImageType::Pcx << QByteArray("\x0A\x05\x01\x08", 4) << true;
    QTest::newRow("windows bitmap") << "out.bmp" << SavedImageType::Bitmap << QByteArray("BM") << true;
    // Both bitmap rows begin with "BM". The OS/2 row pins down a longer prefix than the Windows
    // row's two bytes.
    QTest::newRow("os/2 bitmap") << "os2.bmp" << SavedImageType::Os2Bitmap
                                 << QByteArray("BM\x1A\x24\0\0\0\0\0\0\x1A\0\0\0\x0C\0\0\0", 18) << true;
}

void TestImageFileSaver::convertsToEveryTypeOfTheDialog()
{
    QFETCH(QString, targetName);
    QFETCH(SavedImageType, chosen);
    QFETCH(QByteArray, start);
    QFETCH(bool, exactPixels);

    const QString target = m_dir.filePath(targetName);
    QVERIFY(!ImageFileSaver::isPlainCopy(m_png, target));
    ImageFileSaver saver(m_images);
    // The quality of 90 matters only to the JPEG rows.
    QVERIFY2(saver.save(m_png, target, chosen, 90), qPrintable(saver.errorString()));
    const QByteArray bytes = readAll(target);
    QCOMPARE(bytes.left(start.size()), start);

    QImage back;
    // PCX is read back through FallbackDecoder rather than QImage::load, and the row is skipped
    // when this build has no such decoder.
    if (targetName.endsWith(QLatin1String(".pcx"))) {
        if (!FallbackDecoder::isAvailable())
            QSKIP("no PCX reader in this build");
        FallbackDecoder decoder;
        QVERIFY2(decoder.decode(target, 0, 256, back), qPrintable(decoder.errorString()));
    } else {
        QVERIFY(back.load(target));
    }
    const QImage original(m_png);
    QCOMPARE(back.size(), original.size());
    if (exactPixels) {
        // Both sides are converted to RGB32, so a palette or a different storage format doesn't
        // count as a difference.
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), original.convertToFormat(QImage::Format_RGB32));
    }
}

// 400×300 gives 120000 pixels in 256 colours.
void TestImageFileSaver::gifKeepsEveryPixelOfAPaletteImage()
{
    // 256 colours of noise over a large area: the code table fills many times.
    const QString source = m_dir.filePath(QStringLiteral("noise.png"));
    const QImage original = bandedPicture(400, 300, 256);
    QVERIFY(original.save(source));
    const QString target = m_dir.filePath(QStringLiteral("noise.gif"));
    ImageFileSaver saver(m_images);
    QVERIFY2(saver.save(source, target, SavedImageType::Gif), qPrintable(saver.errorString()));
    QImage back(target);
    // The original is already RGB32, so only the reloaded GIF needs converting.
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), original);

    // Two colours: the smallest code size.
    QImage twoColours(33, 17, QImage::Format_RGB32);
    twoColours.fill(Qt::white);
    for (int x = 0; x < 33; x += 3)
        twoColours.setPixel(x, x % 17, qRgb(0, 0, 0));
    // Writes directly from an image instead of from a file, overwriting noise.gif, with a quality
    // of 0.
    QVERIFY(saver.writeImage(twoColours, target, SavedImageType::Gif, 0));
    QCOMPARE(QImage(target).convertToFormat(QImage::Format_RGB32), twoColours);
}

void TestImageFileSaver::conversionKeepsTheCameraDetails_data()
{
    QTest::addColumn<QString>("targetName");
    QTest::newRow("another JPEG name") << "camera.jpeg";
    QTest::newRow("TIFF") << "camera.tif";
}

void TestImageFileSaver::conversionKeepsTheCameraDetails()
{
    QFETCH(QString, targetName);
    // MAVO_CORPUS_DIR is fixed when the test is built. The test is skipped if the sample is absent
    // or if no EXIF details can be read from it.
    const QString source = QStringLiteral(MAVO_CORPUS_DIR "/images/jpeg/canon_s5is_gps.jpg");
    if (!QFileInfo::exists(source))
        QSKIP("the sample corpus is not here");
    const QString details = ExifReader::cameraDetails(source);
    if (details.isEmpty())
        QSKIP("this build reads no EXIF data");
    const QString target = m_dir.filePath(targetName);
    ImageFileSaver saver(m_images);
    // Both rows choose Jpeg, but the target name decides the type, as
    // targetTypeFollowsTheExtension checks. A differently spelt ".jpeg" extension is still a
    // conversion, which the next line confirms.
    QVERIFY2(saver.save(source, target, SavedImageType::Jpeg, 80), qPrintable(saver.errorString()));
    QVERIFY(!ImageFileSaver::isPlainCopy(source, target));
    QCOMPARE(ExifReader::cameraDetails(target), details);
}

void TestImageFileSaver::targetTypeFollowsTheExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<SavedImageType>("chosen");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<SavedImageType>("type");
    QTest::newRow("no extension gets the filter's") << "holiday" << SavedImageType::Pcx << "holiday.pcx"
                                                    << SavedImageType::Pcx;
    QTest::newRow("typed extension wins over the filter") << "holiday.png" << SavedImageType::Jpeg << "holiday.png"
                                                           << SavedImageType::Png;
    QTest::newRow("bmp follows the OS/2 filter") << "x.BMP" << SavedImageType::Os2Bitmap << "x.BMP"
                                                 << SavedImageType::Os2Bitmap;
    QTest::newRow("bmp from another filter is a Windows bitmap") << "x.bmp" << SavedImageType::Gif << "x.bmp"
                                                                 << SavedImageType::Bitmap;
    QTest::newRow("tiff spelt long") << "x.tiff" << SavedImageType::Jpeg << "x.tiff" << SavedImageType::Tiff;
}

// withSuffix adds the chosen type's extension only when none was typed. targetType then takes the
// type from the name, and the chosen type only decides between the two bitmap kinds.
void TestImageFileSaver::targetTypeFollowsTheExtension()
{
    QFETCH(QString, typed);
    QFETCH(SavedImageType, chosen);
    QFETCH(QString, fileName);
    QFETCH(SavedImageType, type);
    const QString name = ImageFileSaver::withSuffix(typed, chosen);
    QCOMPARE(name, fileName);
    // Preset to Jpeg, a value no row expects, so a targetType that left it untouched would fail
    // the comparison.
    SavedImageType found = SavedImageType::Jpeg;
    QVERIFY(ImageFileSaver::targetType(name, chosen, found));
    QCOMPARE(found, type);
}

// named is the path the error must mention: the target when it can't be written or has an unknown
// type, and the source when it can't be read.
void TestImageFileSaver::failuresNameTheFileAndLeaveTheTarget_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("named");

    QTest::newRow("unknown type") << "source.png" << "out.xyz" << "out.xyz";
    QTest::newRow("missing source converted") << "gone.png" << "out2.jpg" << "gone.png";
    QTest::newRow("missing source copied") << "gone.png" << "out3.png" << "gone.png";
    QTest::newRow("truncated file") << "truncated.png" << "out4.bmp" << "truncated.png";
    QTest::newRow("60000 x 60000 header") << "huge.png" << "out5.gif" << "huge.png";
    QTest::newRow("missing folder, conversion") << "source.png" << "nofolder/out.jpg" << "nofolder/out.jpg";
    QTest::newRow("missing folder, copy") << "source.png" << "nofolder/out.png" << "nofolder/out.png";
    QTest::newRow("missing folder, own writer") << "source.png" << "nofolder/out.gif" << "nofolder/out.gif";
    QTest::newRow("read-only folder, conversion") << "source.png" << "locked/out.jpg" << "locked/out.jpg";
    QTest::newRow("read-only folder, copy") << "source.png" << "locked/out.png" << "locked/out.png";
    QTest::newRow("read-only folder, own writer") << "source.png" << "locked/out.pcx" << "locked/out.pcx";
}

void TestImageFileSaver::failuresNameTheFileAndLeaveTheTarget()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, named);
    QDir dir(m_dir.path());
    {
        QFile truncated(dir.filePath(QStringLiteral("truncated.png")));
        QVERIFY(truncated.open(QIODevice::WriteOnly));
        // Only the first 60 bytes of a valid PNG are kept.
        truncated.write(readAll(m_png).left(60));
        QFile huge(dir.filePath(QStringLiteral("huge.png")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // Declares 60000 × 60000 pixels but holds no picture data.
        huge.write(hugePngHeader(60000));
    }
    dir.mkpath(QStringLiteral("locked"));
    // Read and enter rights only, so no file can be created inside the folder.
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
    // An account that can write despite these rights would let the save succeed, so those rows are
    // skipped.
    if (target.startsWith(QLatin1String("locked/")) && QFileInfo(dir.filePath("locked")).isWritable())
        QSKIP("running with rights that ignore folder permissions");

    ImageFileSaver saver(m_images);
    // Every row chooses Jpeg. The extension decides the actual type or the plain copy.
    QVERIFY(!saver.save(dir.filePath(source), dir.filePath(target), SavedImageType::Jpeg, 80));
    QVERIFY2(saver.errorString().contains(dir.filePath(named)), qPrintable(saver.errorString()));
    QVERIFY(!QFileInfo::exists(dir.filePath(target)));
    // Write rights are given back so the temporary folder can be removed.
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// QTEST_GUILESS_MAIN runs with a QCoreApplication, since no window is shown in these tests.
QTEST_GUILESS_MAIN(TestImageFileSaver)
#include "tst_imagefilesaver.moc"
