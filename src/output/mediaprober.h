// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

/**
 * Asks GStreamer, the media framework the viewer plays sounds and videos
 * with, whether it can play a file here: gst-discoverer-1.0 (run with an
 * argument list and a time limit) reads the file and names missing
 * plug-ins or the error that stops it.
 */
class MediaProber
{
public:
    struct Verdict {
        bool playable = true;
        QString reason; ///< why not, in GStreamer's words
    };

    /** The tool folder; empty means the program search path. */
    explicit MediaProber(const QString &toolFolder = {}) : m_toolFolder(toolFolder) {}

    /** Whether gst-discoverer-1.0 can be run here. */
    bool isAvailable() const;
    /** Examines @p path (answers are kept). */
    Verdict probe(const QString &path);

    /** Reads gst-discoverer's report of one file. */
    static Verdict verdictOf(const QString &report);

private:
    QString tool() const;

    QString m_toolFolder;
    QHash<QString, Verdict> m_cache;
};
