// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/archivereader.h"

#include <QFile>
#include <QStringDecoder>

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>
#include <sys/stat.h>

namespace {

constexpr size_t BlockSize = 64 * 1024;

// Code page 437, bytes 0x80 to 0xFF: the code page of names stored by DOS
// and Windows zip tools that do not set the UTF-8 flag.
constexpr char16_t Cp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

} // namespace

// libarchive converts names through the thread's locale: a UTF-8 locale for
// the duration of each call makes flagged UTF-8 names arrive unchanged and
// leaves unflagged names as their raw bytes, whatever the user's locale is.
class ArchiveReader::LocaleScope
{
public:
    explicit LocaleScope(void *locale)
        : m_previous(locale ? uselocale(static_cast<locale_t>(locale)) : nullptr)
    {
    }
    ~LocaleScope()
    {
        if (m_previous)
            uselocale(m_previous);
    }
    LocaleScope(const LocaleScope &) = delete;
    LocaleScope &operator=(const LocaleScope &) = delete;

private:
    locale_t m_previous;
};

ArchiveReader::ArchiveReader()
    : m_archive(archive_read_new())
    , m_locale(newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(nullptr)))
{
    // The seekable zip reader starts from the central directory, which also
    // finds an archive behind an executable part.
    archive_read_support_format_zip_seekable(m_archive);
}

ArchiveReader::~ArchiveReader()
{
    {
        LocaleScope scope(m_locale);
        archive_read_free(m_archive);
    }
    if (m_locale)
        freelocale(static_cast<locale_t>(m_locale));
}

bool ArchiveReader::openFile(const QString &path)
{
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        m_openError = OpenError::Unreadable;
        m_error = probe.errorString();
        m_failed = true;
        return false;
    }
    probe.close();
    LocaleScope scope(m_locale);
    const QByteArray encoded = QFile::encodeName(path);
    return finishOpen(archive_read_open_filename(m_archive, encoded.constData(), BlockSize));
}

bool ArchiveReader::openMemory(const QByteArray &bytes)
{
    LocaleScope scope(m_locale);
    return finishOpen(archive_read_open_memory(m_archive, bytes.constData(), size_t(bytes.size())));
}

bool ArchiveReader::finishOpen(int result)
{
    if (result == ARCHIVE_OK || result == ARCHIVE_WARN)
        return true;
    // The zip reader only refuses to open what it does not recognise as a
    // zip archive (no end-of-central-directory record).
    m_openError = OpenError::NotAnArchive;
    fail(QStringLiteral("Not a zip archive"));
    return false;
}

void ArchiveReader::fail(const QString &fallback)
{
    m_failed = true;
    const char *text = archive_error_string(m_archive);
    m_error = text ? QString::fromUtf8(text) : fallback;
}

ArchiveEntryInfo::Kind ArchiveReader::kindOf(archive_entry *entry)
{
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry))
        return ArchiveEntryInfo::Kind::Link;
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG: return ArchiveEntryInfo::Kind::File;
    case AE_IFDIR: return ArchiveEntryInfo::Kind::Folder;
    case AE_IFLNK: return ArchiveEntryInfo::Kind::Link;
    default: return ArchiveEntryInfo::Kind::Other;
    }
}

bool ArchiveReader::nextEntry(ArchiveEntryInfo &info)
{
    if (m_failed || m_openError != OpenError::None)
        return false;
    LocaleScope scope(m_locale);
    archive_entry *entry = nullptr;
    const int result = archive_read_next_header(m_archive, &entry);
    if (result == ARCHIVE_EOF)
        return false;
    if (result != ARCHIVE_OK && result != ARCHIVE_WARN) {
        fail(QStringLiteral("Damaged zip archive"));
        return false;
    }
    const char *raw = archive_entry_pathname(entry);
    info.name = raw ? decodeName(QByteArray(raw)) : QString();
    info.kind = kindOf(entry);
    info.declaredSize = archive_entry_size_is_set(entry) ? qint64(archive_entry_size(entry)) : -1;
    info.encrypted = archive_entry_is_data_encrypted(entry) == 1;
    return true;
}

qint64 ArchiveReader::readData(char *buffer, qint64 maxSize)
{
    LocaleScope scope(m_locale);
    const la_ssize_t result = archive_read_data(m_archive, buffer, size_t(maxSize));
    if (result < 0) {
        dataFailed(int(result));
        return -1;
    }
    return qint64(result);
}

int ArchiveReader::readBlock(const char **data, qint64 *size, qint64 *offset)
{
    LocaleScope scope(m_locale);
    const void *block = nullptr;
    size_t length = 0;
    la_int64_t at = 0;
    const int result = archive_read_data_block(m_archive, &block, &length, &at);
    if (result == ARCHIVE_EOF)
        return 0;
    // A warning here is a checksum that does not match: the data is bad.
    if (result != ARCHIVE_OK) {
        dataFailed(result);
        return -1;
    }
    *data = static_cast<const char *>(block);
    *size = qint64(length);
    *offset = qint64(at);
    return 1;
}

void ArchiveReader::dataFailed(int result)
{
    // Only a fatal error leaves the archive unreadable; a bad entry (an
    // unknown compression method, a wrong checksum) spoils just itself.
    if (result == ARCHIVE_FATAL) {
        fail(QStringLiteral("Damaged zip entry"));
        return;
    }
    const char *text = archive_error_string(m_archive);
    m_error = text ? QString::fromUtf8(text) : QStringLiteral("Damaged zip entry");
}

QString ArchiveReader::decodeName(const QByteArray &raw)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8(raw);
    if (!utf8.hasError())
        return asUtf8;
    QString out;
    out.reserve(raw.size());
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        out.append(byte < 0x80 ? QChar(byte) : QChar(Cp437High[byte - 0x80]));
    }
    return out;
}
