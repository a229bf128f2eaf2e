// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/boundedfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString tooLargeText()
{
    return QStringLiteral("The file is too large");
}

QString notRegularText()
{
    return QStringLiteral("Not a regular file");
}

/** Closes the descriptor on every path. */
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

BoundedFile BoundedFile::read(const QString &path, qint64 limit)
{
    if (path.isEmpty())
        return BoundedFile(Status::Missing, systemError(ENOENT));
    const QByteArray native = QFile::encodeName(path);
    // The type is checked before the file is opened: opening a FIFO waits for a writer, and
    // opening some devices does something by itself.
    struct stat info {};
    if (::stat(native.constData(), &info) != 0) {
        const int error = errno;
        return BoundedFile(error == ENOENT || error == ENOTDIR ? Status::Missing : Status::Unreadable,
                           systemError(error));
    }
    if (!S_ISREG(info.st_mode))
        return BoundedFile(Status::NotRegular, notRegularText());
    if (info.st_size > limit)
        return BoundedFile(Status::TooLarge, tooLargeText());

    // Non-blocking, so that a name swapped for a FIFO meanwhile cannot make the open wait.
    const FileDescriptor fd(::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        const int error = errno;
        return BoundedFile(error == ENOENT ? Status::Missing : Status::Unreadable, systemError(error));
    }
    if (::fstat(fd.get(), &info) != 0)
        return BoundedFile(Status::Unreadable, systemError(errno));
    if (!S_ISREG(info.st_mode))
        return BoundedFile(Status::NotRegular, notRegularText());
    if (info.st_size > limit)
        return BoundedFile(Status::TooLarge, tooLargeText());

    // The size is only a hint (the file may grow while it is read); the limit is kept while reading.
    QByteArray data;
    data.resize(qsizetype(info.st_size) + 1);
    qint64 total = 0;
    for (;;) {
        if (total == data.size()) {
            if (total > limit)
                return BoundedFile(Status::TooLarge, tooLargeText());
            data.resize(qsizetype(std::min<qint64>(limit + 1, std::max<qint64>(total * 2, 4096))));
        }
        const ssize_t n = ::read(fd.get(), data.data() + total, size_t(data.size() - total));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return BoundedFile(Status::Unreadable, systemError(errno));
        }
        if (n == 0)
            break;
        total += n;
    }
    if (total > limit)
        return BoundedFile(Status::TooLarge, tooLargeText());
    data.truncate(qsizetype(total));
    return BoundedFile(std::move(data));
}
