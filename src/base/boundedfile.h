// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

/**
 * The whole contents of one album file, read safely. Albums name their own
 * files, so an album can name "/dev/zero", a FIFO or a device as well as a
 * huge sparse file: only regular files are read, never past a size limit,
 * and a name that turns into something else while it is opened is refused
 * too. Reading can therefore neither block nor run without end. Every
 * reader of album content (album, page, shelf and text files, page index,
 * music list, rich text, web pages and what they load) goes through here.
 */
class BoundedFile
{
public:
    enum class Status {
        Read = 0,       ///< the whole file is in data()
        Missing = 1,    ///< no such file
        NotRegular = 2, ///< a folder, device, FIFO or socket
        TooLarge = 3,   ///< larger than the limit
        Unreadable = 4, ///< no permission, or an input/output error
    };

    /** Limit of album, page, shelf and branding files, the page index and the music list. */
    static constexpr qint64 AlbumTextLimit = qint64(16) * 1024 * 1024;

    /** Reads all of @p path when it is a regular file of at most @p limit bytes. */
    static BoundedFile read(const QString &path, qint64 limit);

    bool isRead() const { return m_status == Status::Read; }
    Status status() const { return m_status; }
    const QByteArray &data() const { return m_data; }
    /** Why the file was not read, in words; empty when it was. */
    const QString &errorString() const { return m_error; }

private:
    BoundedFile(Status status, const QString &error) : m_status(status), m_error(error) {}
    explicit BoundedFile(QByteArray data) : m_status(Status::Read), m_data(std::move(data)) {}

    Status m_status;
    QByteArray m_data;
    QString m_error;
};
