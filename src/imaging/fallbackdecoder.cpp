// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/fallbackdecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#ifdef MAVO_HAVE_MAGICK
#include "imaging/magickmodule.h"
#include "base/optionalmodule.h"
#endif

namespace {

// Extension -> decoder name. Formats that need an outside program
// (PostScript, PCL), that can pull in other files (SVG, MVG, MSL, text),
// that Qt already reads well, or that our own reader draws (Windows
// metafiles) are left out on purpose.
const QHash<QString, QByteArray> &decoderTable()
{
    // Keys are upper-case extensions without the dot, as QFileInfo::suffix gives them after
    // toUpper; several keys share one decoder name, so TARGA, ICB, VDA, VST and WIN all decode as
    // TGA.
    static const QHash<QString, QByteArray> Table = {
        {QStringLiteral("PCX"), "PCX"},   {QStringLiteral("DCX"), "DCX"},
        {QStringLiteral("PSD"), "PSD"},   {QStringLiteral("PDD"), "PSD"},
        {QStringLiteral("TGA"), "TGA"},   {QStringLiteral("TARGA"), "TGA"},
        {QStringLiteral("ICB"), "TGA"},   {QStringLiteral("VDA"), "TGA"},
        {QStringLiteral("VST"), "TGA"},   {QStringLiteral("WIN"), "TGA"},
        {QStringLiteral("J2K"), "J2K"},   {QStringLiteral("J2C"), "J2K"},
        {QStringLiteral("JPC"), "J2K"},   {QStringLiteral("JP2"), "JP2"},
        {QStringLiteral("PIX"), "PIX"},   {QStringLiteral("RLE"), "BMP"},
        {QStringLiteral("PXM"), "PNM"},
        {QStringLiteral("FAX"), "FAX"},   {QStringLiteral("G3N"), "FAX"},
        {QStringLiteral("G3F"), "FAX"},
        {QStringLiteral("DCM"), "DCM"},   {QStringLiteral("DICOM"), "DCM"},
        {QStringLiteral("CUT"), "CUT"},   {QStringLiteral("MAT"), "MAT"},
        {QStringLiteral("RLA"), "RLA"},   {QStringLiteral("JBG"), "JBIG"},
        {QStringLiteral("JBIG"), "JBIG"}, {QStringLiteral("BIE"), "JBIG"},
        {QStringLiteral("PCD"), "PCD"},   {QStringLiteral("AVS"), "AVS"},
        {QStringLiteral("CIN"), "CIN"},   {QStringLiteral("DPX"), "DPX"},
        {QStringLiteral("FITS"), "FITS"}, {QStringLiteral("MIFF"), "MIFF"},
        {QStringLiteral("MTV"), "MTV"},   {QStringLiteral("PALM"), "PALM"},
        {QStringLiteral("PICT"), "PICT"}, {QStringLiteral("SGI"), "SGI"},
        {QStringLiteral("SUN"), "SUN"},   {QStringLiteral("VICAR"), "VICAR"},
        {QStringLiteral("VIFF"), "VIFF"}, {QStringLiteral("XCF"), "XCF"},
        {QStringLiteral("XBM"), "XBM"},   {QStringLiteral("XPM"), "XPM"},
        {QStringLiteral("BMP"), "BMP"},   {QStringLiteral("DIB"), "BMP"},
    };
    // A function-local static is built once on first use, and C++ makes that initialisation
    // thread-safe, so concurrent decoders share one table.
    return Table;
}

QByteArray decoderFor(const QString &fileName)
{
    // suffix() is the text after the last dot, so "scan.Pcx" gives "PCX"; an unlisted or missing
    // extension gives an empty QByteArray, which every caller here reads as not handled.
    return decoderTable().value(QFileInfo(fileName).suffix().toUpper());
}

} // namespace

#ifdef MAVO_HAVE_MAGICK

bool FallbackDecoder::isAvailable()
{
    return true;
}

bool FallbackDecoder::decode(const QString &fileName, int frameIndex, int allocationLimitMB, QImage &image,
                             int decodeMemoryLimitMB)
{
    // Cleared first so a decoder object reused after a failure does not report the old error after
    // a later decode.
    m_error.clear();
    const QByteArray decoder = decoderFor(fileName);
    QByteArray data;
    // readFile rejects an empty decoder name before opening the file, so an unknown extension
    // fails without any read.
    if (!readFile(fileName, decoder, allocationLimitMB, data))
        return false;
    // The library is large and few albums need it: it is loaded with the
    // first picture it decodes.
    QString error;
    // The symbol is looked up on every decode and cast to the MagickDecode signature; a null
    // result means the module or its symbol could not be resolved.
    const auto decode = reinterpret_cast<MagickDecode>(
        OptionalModule::resolve(QString::fromLatin1(MagickModuleName), MagickDecodeSymbol, &error));
    if (!decode) {
        m_error = QStringLiteral("No decoder for this format: %1").arg(error);
        return false;
    }
    // The extension's decoder name travels with the bytes, together with both memory limits; the
    // module writes its own failure text into m_error.
    return decode(decoder, data, frameIndex, allocationLimitMB, decodeMemoryLimitMB, image, m_error);
}

#else

bool FallbackDecoder::isAvailable()
{
    return false;
}

bool FallbackDecoder::decode(const QString &fileName, int, int, QImage &, int)
{
    // Even without the library the two cases stay apart: an unlisted extension reports Unknown
    // Extension, a listed one reports that the build lacks its decoder.
    m_error = decoderFor(fileName).isEmpty() ? QStringLiteral("Unknown Extension")
                                             : QStringLiteral("No decoder for this format in this build");
    return false;
}

#endif

bool FallbackDecoder::handles(const QString &fileName)
{
    // In a build without the library this is false for every name, listed or not.
    return isAvailable() && !decoderFor(fileName).isEmpty();
}

bool FallbackDecoder::readFile(const QString &fileName, const QByteArray &decoder, int allocationLimitMB,
                               QByteArray &data)
{
    if (decoder.isEmpty()) {
        m_error = QStringLiteral("Unknown Extension");
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    // The megabyte limit is widened to qint64 before multiplying, so 512 becomes 536870912 bytes
    // without int overflow; a file of exactly the limit is still read.
    if (file.size() > qint64(allocationLimitMB) * 1024 * 1024) {
        m_error = QStringLiteral("File too large");
        return false;
    }
    // The bytes are handed over in memory so the library never parses the file name.
    data = file.readAll();
    return true;
}
