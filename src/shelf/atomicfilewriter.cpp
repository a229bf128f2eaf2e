// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/atomicfilewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

bool AtomicFileWriter::write(const QByteArray &data)
{
    // The error is cleared first, so errorString describes only this call.
    m_error.clear();
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        m_error = QStringLiteral("The folder %1 cannot be created").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    QSaveFile file(m_path);
    // Never fall back to writing over the old file in place.
    file.setDirectWriteFallback(false);
    if (!stepAllowed(Step::Open, 0) || !file.open(QIODevice::WriteOnly)) {
        // A refusal by the hook leaves no device error, so the fallback text is used.
        m_error = file.errorString().isEmpty() ? QStringLiteral("The file cannot be created") : file.errorString();
        return false;
    }
    int number = 0;
    // Empty data still makes one pass, so the Write hook sees number 0. 10000 bytes give three
    // chunks, numbered 0 to 2, of 4096, 4096 and 1808 bytes.
    for (qsizetype at = 0; at < data.size() || (data.isEmpty() && number == 0); at += ChunkSize, ++number) {
        const QByteArray chunk = data.mid(at, ChunkSize);
        if (!stepAllowed(Step::Write, number) || file.write(chunk) != chunk.size()) {
            m_error = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("No space left on device");
            // Cancelling discards the temporary file, so the old file stays as it was.
            file.cancelWriting();
            return false;
        }
        if (data.isEmpty())
            break;
    }
    if (!stepAllowed(Step::Commit, 0)) {
        m_error = QStringLiteral("The file could not be completed");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}
