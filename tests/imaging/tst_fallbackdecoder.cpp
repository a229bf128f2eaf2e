// SPDX-License-Identifier: GPL-3.0-or-later
// The fallback decoder's library is a module loaded with the first picture
// it decodes; small pictures written here show it loads and decodes.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "imaging/fallbackdecoder.h"

class TestFallbackDecoder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decodesThroughItsModule_data();
    void decodesThroughItsModule();
};

void TestFallbackDecoder::decodesThroughItsModule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("size"); // empty when the decode must fail
    QTest::addColumn<QRgb>("firstPixel");
    // The header declares a 2 x 1 picture with 255 as maximum sample value, followed by six sample
    // bytes at three per pixel; the row expects the first pixel red.
    const QByteArray pixmap = QByteArray("P6\n2 1\n255\n") + QByteArray("\xff\x00\x00\x00\x00\xff", 6);
    QTest::newRow("portable pixmap") << "red-blue.pxm" << pixmap << QSize(2, 1) << qRgb(255, 0, 0);
    // The header promises 200 x 100 pixels but only one sample byte follows, so the decode must
    // fail and give an error text.
    QTest::newRow("truncated pixmap") << "short.pxm" << QByteArray("P6\n200 100\n255\n\xff") << QSize() << QRgb();
    // Same bytes as the first row, with only the file name changed: a failure here shows the
    // decoder is chosen by extension, not by content.
    QTest::newRow("extension not on the list") << "red-blue.ppm" << pixmap << QSize() << QRgb();
}

void TestFallbackDecoder::decodesThroughItsModule()
{
    if (!FallbackDecoder::isAvailable())
        QSKIP("this build has no fallback decoder");
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    QFETCH(QSize, size);
    QFETCH(QRgb, firstPixel);
    QTemporaryDir dir;
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    FallbackDecoder decoder;
    QImage image;
    const bool ok = decoder.decode(file.fileName(), 0, 64, image);
    // An empty expected size marks a row that must fail. The decoder must then say why, and
    // nothing about the image is checked.
    if (size.isEmpty()) {
        QVERIFY(!ok);
        QVERIFY(!decoder.errorString().isEmpty());
        return;
    }
    QVERIFY2(ok, qPrintable(decoder.errorString()));
    QCOMPARE(image.size(), size);
    QCOMPARE(image.pixel(0, 0), firstPixel);
}

QTEST_GUILESS_MAIN(TestFallbackDecoder)
#include "tst_fallbackdecoder.moc"
