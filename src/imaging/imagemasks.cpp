// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imagemasks.h"

#include "imaging/fallbackdecoder.h"

#include <QFileInfo>

namespace {

// isRawFile matches against this list, and the loader sends every file it matches to the raw
// decoder.
const char RawMasks[] = "*.DNG;*.CRW;*.CR2;*.NEF;*.RAW;*.PEF;*.RAF;*.X3F;*.BAY;*.ORF;*.MRW;*.SRF;*.DCR;";
const char VideoMasks[] = "*.mpg;*.mpeg;*.mpe;*.avi;*.mov;*.qt;*.dat;*.wmv;";

// These masks are offered in every build; the raw extensions from CRW to DCR appear here as well
// as in RawMasks.
const char BaseMasks[] =
    "*.BMP;*.CUR;*.DIB;*.EMF;*.GIF;*.ICB;*.J2K;*.J2C;*.JP2;*.JPC;*.JPE;*.JPEG;*.JPG;*.PBM;*.PGM;*.PPM;"
    "*.PXM;*.PCX;*.PIX;*.PNG;*.RLE;*.TARGA;*.TGA;*.TIF;*.TIFF;*.FAX;*.G3N;*.G3F;*.VDA;*.VST;*.WIN;"
    "*.WMF;*.XIF;*.CRW;*.CR2;*.NEF;*.RAW;*.PEF;*.RAF;*.X3F;*.BAY;*.ORF;*.MRW;*.SRF;*.DCR;*.CEL;*.PIC;"
    "*.PSD;*.PDD;*.PSP;*.PSPIMAGE;*.EPS;";
const char ExtendedMasks[] =
    "*.DNG;*.DCM;*.DICOM;*.CUT;*.MAT;*.PIX;*.PWP;*.RLA;*.TTF;*.JBG;*.JBIG;*.BIE;*.PCD;*.AVS;*.CIN;"
    "*.DOT;*.DPX;*.FITS;*.FPX;*.HDF;*.MIFF;*.MTV;*.PALM;*.PCL;*.PICT;*.SGI;*.SUN;*.SVG;*.VICAR;*.VIFF;"
    "*.XBM;*.XCF;*.XPM;";

// For "photo.jpg" this gives ".JPG"; a name without a dot or ending in a dot gives ".NOTHING",
// which matches only a list holding "*.NOTHING;".
QString upperExtension(const QString &fileName)
{
    // Only the file part counts: a dot in a folder name is no extension.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == name.size() - 1)
        return QStringLiteral(".NOTHING");
    return name.mid(dot).toUpper();
}

bool hasExtension(const QString &fileName, std::initializer_list<const char *> extensions)
{
    const QString ext = upperExtension(fileName);
    // Candidates are compared exactly against the upper-cased extension, so they must be written
    // upper-case and with their dot.
    for (const char *candidate : extensions) {
        if (ext == QLatin1String(candidate))
            return true;
    }
    return false;
}

} // namespace

bool matchesMaskList(const QString &fileName, const QString &maskList)
{
    // The list is upper-cased first, so masks and file names compare without regard to case.
    const QString list = maskList.toUpper();
    if (list == QLatin1String("*.*") || list == QLatin1String("*.*;"))
        return true;
    QString haystack = list;
    // Appending the separator lets the last entry match when the list has no trailing semicolon,
    // as in "*.JPG;*.PNG".
    if (!haystack.endsWith(QLatin1Char(';')))
        haystack += QLatin1Char(';');
    // The extension keeps its dot, so ".JPG;" is not found inside "*.XJPG;".
    return haystack.contains(upperExtension(fileName) + QLatin1Char(';'));
}

bool isJpegFile(const QString &fileName, bool withExtra)
{
    if (hasExtension(fileName, {".JPG", ".JPEG", ".JPE"}))
        return true;
    // The extra extensions are tested only when withExtra is set; plain ".JPG" names match either
    // way.
    return withExtra && hasExtension(fileName, {".XJPG", ".XJPEG", ".XJP"});
}

bool isGifFile(const QString &fileName)
{
    return hasExtension(fileName, {".GIF"});
}

bool isMetafileName(const QString &fileName)
{
    return hasExtension(fileName, {".EMF", ".WMF"});
}

bool isRawFile(const QString &fileName)
{
    return matchesMaskList(fileName, QLatin1String(RawMasks));
}

bool isVideoFile(const QString &fileName)
{
    return matchesMaskList(fileName, QLatin1String(VideoMasks));
}

QString rawFileMasks()
{
    return QLatin1String(RawMasks);
}

QString supportedImageMasks(bool withIcons, bool withExtended)
{
    QString masks = QLatin1String(BaseMasks);
    if (withIcons)
        masks += QLatin1String("*.ICO;");
    // Extended masks are appended only when this build has the fallback decoder; withExtended
    // alone is not enough.
    if (withExtended && FallbackDecoder::isAvailable())
        masks += QLatin1String(ExtendedMasks);
    return masks;
}
