// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

/**
 * Replaces a file in one step: the new contents go to a temporary file in the
 * same folder, which is renamed over the old file only when every byte was
 * written. A write that fails (disk full, no permission) or is interrupted
 * leaves the old file as it was.
 */
class AtomicFileWriter
{
public:
    enum class Step { Open = 0, Write = 1, Commit = 2 };
    /**
     * Called before each step with the step and its running number (writes are
     * made in chunks); returning false makes that step fail as a full disk would.
     * Tests use it to interrupt a write at every point.
     */
    using FaultHook = std::function<bool(Step step, int number)>;

    static constexpr qsizetype ChunkSize = 4096;

    explicit AtomicFileWriter(const QString &path) : m_path(path) {}

    void setFaultHook(FaultHook hook) { m_faultHook = std::move(hook); }

    /** Writes @p data as the file's new contents; false with errorString() when the old file was kept. */
    bool write(const QByteArray &data);

    QString errorString() const { return m_error; }

private:
    bool stepAllowed(Step step, int number) const { return !m_faultHook || m_faultHook(step, number); }

    QString m_path;
    QString m_error;
    FaultHook m_faultHook;
};
