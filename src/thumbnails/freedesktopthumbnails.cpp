// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/freedesktopthumbnails.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>

#include "storage/unpackfolders.h"

namespace {

const QString UriKey = QStringLiteral("Thumb::URI");
const QString MtimeKey = QStringLiteral("Thumb::MTime");
const QString SizeKey = QStringLiteral("Thumb::Size");

// A thumbnail larger than this is not one; it is left unread.
constexpr qint64 MaxThumbnailBytes = 4 * 1024 * 1024;

bool isUriPathByte(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // Unreserved and sub-delimiter characters, ':', '@' and '/' are kept as they are; every other
    // byte, including UTF-8 bytes of non-ASCII names, is percent-encoded.
    return QByteArrayView("-._~!$&'()*+,;=:@/").contains(c);
}

QString modificationText(const QFileInfo &info)
{
    // The time is whole seconds since the epoch; this text must match exactly when a thumbnail is
    // read back.
    return QString::number(info.lastModified().toSecsSinceEpoch());
}

} // namespace

FreedesktopThumbnails::FreedesktopThumbnails(const QString &root)
    : m_root(root.isEmpty() ? defaultRoot() : root)
{
    // A trailing slash is added so that sub-folder names can be appended directly.
    if (!m_root.endsWith(QLatin1Char('/')))
        m_root += QLatin1Char('/');
}

QString FreedesktopThumbnails::defaultRoot()
{
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored and the standard cache location is used instead.
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache))
        cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache + QStringLiteral("/thumbnails/");
}

QByteArray FreedesktopThumbnails::fileUri(const QString &absolutePath)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(absolutePath));
    QByteArray uri("file://");
    for (const char c : path) {
        if (isUriPathByte(c)) {
            uri += c;
        } else {
            uri += '%';
            uri += QByteArray::number(quint8(c), 16).rightJustified(2, '0').toUpper();
        }
    }
    return uri;
}

QString FreedesktopThumbnails::thumbnailName(const QByteArray &uri)
{
    return QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex())
        + QStringLiteral(".png");
}

int FreedesktopThumbnails::sizeFor(const QSize &box)
{
    // Example: a box of 200 x 100 does not fit 128 x 128, so the large size of 256 is used.
    return box.width() <= NormalSize && box.height() <= NormalSize ? NormalSize : LargeSize;
}

QString FreedesktopThumbnails::sizeFolder(int size)
{
    return size <= NormalSize ? QStringLiteral("normal") : QStringLiteral("large");
}

QString FreedesktopThumbnails::failFolder()
{
    // The folder name uses the first two dot-separated parts of the application version, so a new
    // major or minor version ignores old failure marks.
    return QStringLiteral("mavoview-") + QCoreApplication::applicationVersion().section(QLatin1Char('.'), 0, 1);
}

bool FreedesktopThumbnails::mayCache(const QString &file) const
{
    if (file.isEmpty())
        return false;
    const QString absolute = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    if (UnpackFolders::isInsideLiveFolder(absolute))
        return false;
    // Another viewer's unpack folder is just as private.
    const QString temp = QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + UnpackFolders::namePrefix();
    if (absolute.startsWith(temp))
        return false;
    // Files inside the cache root are refused, so that thumbnails are never made of thumbnails.
    return !absolute.startsWith(QDir::cleanPath(m_root) + QLatin1Char('/'));
}

QString FreedesktopThumbnails::thumbnailPath(const QString &file, int size) const
{
    return m_root + sizeFolder(size) + QLatin1Char('/')
        + thumbnailName(fileUri(QFileInfo(file).absoluteFilePath()));
}

QString FreedesktopThumbnails::failPath(const QString &file) const
{
    return m_root + QStringLiteral("fail/") + failFolder() + QLatin1Char('/')
        + thumbnailName(fileUri(QFileInfo(file).absoluteFilePath()));
}

QImage FreedesktopThumbnails::readChecked(const QString &path, const QString &file) const
{
    const QFileInfo thumbInfo(path);
    // Oversized files, and below them images larger than 1024 pixels on a side according to the
    // header, are rejected before any decoding.
    if (!thumbInfo.isFile() || thumbInfo.size() > MaxThumbnailBytes)
        return QImage();
    const QFileInfo source(file);
    if (!source.exists())
        return QImage();
    QImageReader reader(path, "png");
    // Auto-transform is off so that the stored orientation is returned unchanged.
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.width() > LargeSize * 4 || size.height() > LargeSize * 4)
        return QImage();
    const QImage image = reader.read();
    if (image.isNull())
        return QImage();
    if (image.text(UriKey).toLatin1() != fileUri(source.absoluteFilePath())
        || image.text(MtimeKey) != modificationText(source))
        return QImage();
    const QString sizeText = image.text(SizeKey);
    // The size key is optional: it is checked only when the thumbnail carries one.
    if (!sizeText.isEmpty() && sizeText != QString::number(source.size()))
        return QImage();
    return image;
}

QImage FreedesktopThumbnails::read(const QString &file, int size) const
{
    return readChecked(thumbnailPath(file, size), file);
}

bool FreedesktopThumbnails::writePng(const QString &path, const QString &file, const QImage &picture) const
{
    const QFileInfo source(file);
    if (!source.exists() || picture.isNull())
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    // The folder is restricted to its owner (mode 0700), even when it already existed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QImage image = picture;
    image.setText(UriKey, QString::fromLatin1(fileUri(source.absoluteFilePath())));
    image.setText(MtimeKey, modificationText(source));
    image.setText(SizeKey, QString::number(source.size()));
    image.setText(QStringLiteral("Software"), QStringLiteral("Mavo Album Viewer"));
    // Written under a private temporary name (mode 0600) and renamed, so
    // that no reader ever sees a half-written thumbnail.
    QTemporaryFile temp(folder + QStringLiteral("/.mavoview-XXXXXX.png"));
    if (!temp.open())
        return false;
    QImageWriter writer(&temp, "png");
    if (!writer.write(image) || !temp.flush())
        return false;
    temp.close();
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    // After a successful rename, auto-removal is turned off; on the failure returns above it stays
    // on and deletes the temporary file.
    temp.setAutoRemove(false);
    return true;
}

bool FreedesktopThumbnails::write(const QString &file, int size, const QImage &picture) const
{
    if (!mayCache(file) || picture.isNull())
        return false;
    // Pictures are only shrunk, never enlarged, and keep their aspect ratio. Example: 1000 x 500
    // at size 256 becomes 256 x 128.
    const QImage scaled = picture.width() > size || picture.height() > size
        ? picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : picture;
    return writePng(thumbnailPath(file, size), file, scaled);
}

bool FreedesktopThumbnails::hasFailed(const QString &file) const
{
    // A failure mark is checked like a thumbnail, so it no longer counts once the source's
    // modification time changes.
    return !readChecked(failPath(file), file).isNull();
}

void FreedesktopThumbnails::markFailed(const QString &file) const
{
    if (!mayCache(file))
        return;
    // The mark is a 1 x 1 transparent PNG; only its URI and time texts matter.
    QImage marker(1, 1, QImage::Format_ARGB32);
    marker.fill(Qt::transparent);
    writePng(failPath(file), file, marker);
}
