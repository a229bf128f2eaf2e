// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/exifreader.h"

#include "imaging/fitrect.h"
#include "imaging/imagemasks.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#ifdef MAVO_HAVE_EXIV2
#include <exiv2/exiv2.hpp>

#include <exception>
#include <mutex>
#endif

namespace {

// Captions are read only from TIFF and JPEG files. Camera details are also read from the raw
// formats in the second list.
const char CaptionMasks[] = "*.TIF;*.TIFF;*.JPE;*.JPG;*.JPEG;";
const char CameraMasks[] = "*.TIF;*.TIFF;*.JPE;*.JPG;*.JPEG;*.CRW;*.CR2;*.NEF;*.RAW;*.PEF;*.RAF;*.X3F;*.BAY;"
                            "*.ORF;*.MRW;*.SRF;*.DCR;";

QString withoutCarriageReturns(QString text)
{
    // Each CR becomes a space; an LF that follows it stays.
    return text.replace(QLatin1Char('\r'), QLatin1Char(' '));
}

// IPTC texts of that era are Latin-1 or Windows-1252 unless they are valid UTF-8.
QString decodeIptcText(const std::string &bytes)
{
    // Stateless decoding lets hasError() tell whether the whole byte string was valid UTF-8. Any
    // invalid sequence falls back to Latin-1, which maps every byte to a character and so cannot
    // fail.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError())
        return text;
    QStringDecoder latin(QStringDecoder::Latin1);
    return latin(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

QString trimmedCameraText(QString text)
{
    text = text.trimmed();
    // Text fields can end in a NUL. Trimming, dropping one NUL and trimming again removes the
    // padding on both sides of it.
    if (text.endsWith(QChar(0)))
        text.chop(1);
    return text.trimmed();
}

} // namespace

QDateTime ExifReader::parseExifDateTime(const QString &text)
{
    // The EXIF form "YYYY:MM:DD HH:MM:SS" takes 19 characters. Fields are read at fixed offsets,
    // and the separators between them are not checked.
    if (text.size() < 19)
        return QDateTime();
    bool ok[6] = {};
    const int year = text.mid(0, 4).toInt(&ok[0]);
    const int month = text.mid(5, 2).toInt(&ok[1]);
    const int day = text.mid(8, 2).toInt(&ok[2]);
    const int hour = text.mid(11, 2).toInt(&ok[3]);
    const int minute = text.mid(14, 2).toInt(&ok[4]);
    const int second = text.mid(17, 2).toInt(&ok[5]);
    for (bool each : ok) {
        if (!each)
            return QDateTime();
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // Values out of range, such as month 13 or hour 25, fail here and give an invalid QDateTime.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

QString ExifReader::cameraName(const QString &make, const QString &model)
{
    const QString cleanMake = trimmedCameraText(make);
    const QString cleanModel = trimmedCameraText(model);
    // A make with a space leaves only the model: make "Foo Bar" and model "X1" give "X1".
    if (cleanMake.contains(QLatin1Char(' ')))
        return cleanModel;
    // A model that already names the make, ignoring case, is used as is. Make "Foo" with model
    // "FOO 100" gives "FOO 100"; with model "100" it gives "Foo 100".
    if (cleanModel.toUpper().contains(cleanMake.toUpper()))
        return cleanModel;
    return (cleanMake + QLatin1Char(' ') + cleanModel).trimmed();
}

QString ExifReader::exposureText(double seconds)
{
    // Times above 1 second are rounded to whole seconds; shorter times show as a fraction. 0.008
    // gives "1/125 Second", exactly 1 gives "1/1 Second", and zero or a negative value gives an
    // empty string.
    if (seconds > 1)
        return QString::number(roundHalfEven(seconds)) + QStringLiteral(" Seconds");
    if (seconds > 0)
        return QStringLiteral("1/") + QString::number(roundHalfEven(1.0 / seconds)) + QStringLiteral(" Second");
    return QString();
}

#ifdef MAVO_HAVE_EXIV2

namespace {

// Exiv2 reports problems by exceptions, and a malformed header can make it
// ask for absurd amounts of memory; both end as "no metadata".
void initialiseExiv2()
{
    // The XMP parser must be set up once before threads use it; warnings about
    // broken headers are not the reader's concern.
    static std::once_flag once;
    // call_once runs the setup a single time, even when several threads read images at once.
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}

template<typename Read>
auto withImage(const QString &fileName, Read read) -> decltype(read(std::declval<Exiv2::Image &>()))
{
    initialiseExiv2();
    try {
        // QFile::encodeName turns the path into the local 8-bit form that the library opens.
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(fileName).toStdString());
        if (!image.get())
            return {};
        image->readMetadata();
        // Any exception from opening, reading or the callback ends as a default-constructed
        // result: an empty string or an invalid date.
        return read(*image);
    } catch (const std::exception &) {
        return {};
    } catch (...) {
        return {};
    }
}

QString exifText(const Exiv2::ExifData &exif, const char *key)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end())
        return QString();
    return QString::fromStdString(it->toString());
}

} // namespace

QString ExifReader::imageCaption(const QString &fileName, QStringList *keywords)
{
    if (keywords)
        keywords->clear();
    if (!matchesMaskList(fileName, QLatin1String(CaptionMasks)))
        return QString();
    return withImage(fileName, [keywords](Exiv2::Image &image) {
        const Exiv2::IptcData &iptc = image.iptcData();
        QString caption;
        for (const Exiv2::Iptcdatum &datum : iptc) {
            // Only record 2 is looked at. In it, dataset 120 is the caption and the first one
            // wins, while every dataset 25 adds a keyword.
            if (datum.record() != 2)
                continue;
            if (datum.tag() == 120 && caption.isEmpty())
                caption = withoutCarriageReturns(decodeIptcText(datum.toString()));
            else if (datum.tag() == 25 && keywords)
                keywords->append(withoutCarriageReturns(decodeIptcText(datum.toString())));
        }
        return caption;
    });
}

QDateTime ExifReader::imageDate(const QString &fileName, bool fallBackToFileDate)
{
    QDateTime result;
    if (isJpegFile(fileName, true)) {
        result = withImage(fileName, [](Exiv2::Image &image) {
            const Exiv2::ExifData &exif = image.exifData();
            // Exif.Image.DateTime is tried first. DateTimeOriginal is used only when DateTime is
            // missing or empty, not when it fails to parse.
            QString text = exifText(exif, "Exif.Image.DateTime");
            if (text.isEmpty())
                text = exifText(exif, "Exif.Photo.DateTimeOriginal");
            return parseExifDateTime(text);
        });
    }
    // The file's modification time stands in, when the caller asks for it, for a file that is not
    // JPEG or has no usable stamp.
    if (!result.isValid() && fallBackToFileDate)
        result = QFileInfo(fileName).lastModified();
    return result;
}

QString ExifReader::cameraDetails(const QString &fileName)
{
    if (!matchesMaskList(fileName, QLatin1String(CameraMasks)))
        return QString();
    return withImage(fileName, [](Exiv2::Image &image) {
        const Exiv2::ExifData &exif = image.exifData();
        if (exif.empty())
            return QString();
        const QString make = exifText(exif, "Exif.Image.Make");
        const QString model = exifText(exif, "Exif.Image.Model");
        // cameraName() runs only when make or model is present, so an image with neither gives no
        // camera part.
        const QString camera = make.isEmpty() && model.isEmpty() ? QString() : cameraName(make, model);
        QString exposure;
        const auto it = exif.findKey(Exiv2::ExifKey("Exif.Photo.ExposureTime"));
        if (it != exif.end() && it->count() > 0) {
            const Exiv2::Rational r = it->toRational(0);
            // A zero denominator leaves the exposure empty instead of dividing by zero.
            if (r.second != 0)
                exposure = exposureText(double(r.first) / double(r.second));
        }
        if (!camera.isEmpty() && !exposure.isEmpty())
            return camera + QStringLiteral(", ") + exposure;
        // Both parts are joined as "camera, exposure", for example "Foo 100, 1/250 Second";
        // otherwise whichever part exists is returned.
        return camera.isEmpty() ? exposure : camera;
    });
}

bool ExifReader::copyExif(const QString &source, const QString &target)
{
    initialiseExiv2();
    try {
        Exiv2::Image::AutoPtr from = Exiv2::ImageFactory::open(QFile::encodeName(source).toStdString());
        if (!from.get())
            return false;
        from->readMetadata();
        // A source without EXIF counts as success, and the target is left untouched.
        if (from->exifData().empty())
            return true;
        Exiv2::Image::AutoPtr to = Exiv2::ImageFactory::open(QFile::encodeName(target).toStdString());
        if (!to.get())
            return false;
        // Reading the target first means its own other metadata is written back along with the
        // copied EXIF.
        to->readMetadata();
        to->setExifData(from->exifData());
        to->writeMetadata();
        return true;
    } catch (const std::exception &) {
        return false;
    } catch (...) {
        return false;
    }
}

#else

// Without Exiv2 no metadata is read: captions are empty, dates fall back to the file time when
// asked, and copyExif() reports failure.
QString ExifReader::imageCaption(const QString &, QStringList *keywords)
{
    if (keywords)
        keywords->clear();
    return QString();
}

QDateTime ExifReader::imageDate(const QString &fileName, bool fallBackToFileDate)
{
    return fallBackToFileDate ? QFileInfo(fileName).lastModified() : QDateTime();
}

QString ExifReader::cameraDetails(const QString &)
{
    return QString();
}

bool ExifReader::copyExif(const QString &, const QString &)
{
    return false;
}

#endif
