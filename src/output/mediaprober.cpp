// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/mediaprober.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Runs GStreamer's discoverer tool on a media file and reads its report to decide whether the file
// can be played here. probe() caches each verdict by path. It turns start failures, hangs and
// crashes into unplayable verdicts with a reason, and otherwise hands the merged output to
// verdictOf(), which looks for the first error or missing-plug-in line. The tool gets 10 seconds
// and the process 20.
constexpr int DiscovererTimeoutSeconds = 10;
// The tool's own limit covers reading the file; this one a tool that hangs.
constexpr int ProcessTimeoutMs = (DiscovererTimeoutSeconds + 10) * 1000;

} // namespace

QString MediaProber::tool() const
{
    const QString name = QStringLiteral("gst-discoverer-1.0");
    return m_toolFolder.isEmpty() ? QStandardPaths::findExecutable(name)
                                  : QStandardPaths::findExecutable(name, {m_toolFolder});
}

bool MediaProber::isAvailable() const
{
    return !tool().isEmpty();
}

MediaProber::Verdict MediaProber::verdictOf(const QString &report)
{
    // The verdict starts as playable, so a report with neither marker line means the file can be
    // played.
    Verdict verdict;
    const QStringList lines = report.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const bool error = line.startsWith(QLatin1String("An error was encountered"));
        const bool missing = line.startsWith(QLatin1String("Missing plugins"));
        // Only the first marker line decides, because the verdict is returned from inside the
        // loop.
        if (!error && !missing)
            continue;
        verdict.playable = false;
        // The detail follows on the next lines, indented.
        QStringList detail;
        // Only the indented lines right after the marker form the detail, with blank ones skipped.
        // For example, "Missing plugins" followed by "  X decoder" gives "missing plug-ins: X
        // decoder".
        for (qsizetype j = i + 1; j < lines.size() && lines.at(j).startsWith(u' '); ++j) {
            if (!lines.at(j).trimmed().isEmpty())
                detail.append(lines.at(j).trimmed());
        }
        const QString what = missing ? QStringLiteral("missing plug-ins") : QStringLiteral("GStreamer cannot read it");
        verdict.reason = detail.isEmpty() ? what : what + QStringLiteral(": ") + detail.join(QStringLiteral("; "));
        return verdict;
    }
    return verdict;
}

MediaProber::Verdict MediaProber::probe(const QString &path)
{
    // Verdicts are keyed by the path as given, and failed probes are cached as well.
    if (const auto found = m_cache.constFind(path); found != m_cache.cend())
        return *found;
    Verdict verdict;
    QProcess process;
    // The channels are merged, so text the tool writes to its error stream is read as part of the
    // report.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A URI, so that no file name is ever read as an option.
    process.start(tool(),
                  {QStringLiteral("--timeout=%1").arg(DiscovererTimeoutSeconds),
                   QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)},
                  QIODevice::ReadOnly);
    if (!process.waitForStarted(ProcessTimeoutMs)) {
        verdict = {false, QStringLiteral("gst-discoverer-1.0 could not be started")};
    } else if (!process.waitForFinished(ProcessTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        // With the 20-second process limit the reason reads "longer than 20 seconds".
        verdict = {false, QStringLiteral("examining it took longer than %1 seconds").arg(ProcessTimeoutMs / 1000)};
    } else if (process.exitStatus() != QProcess::NormalExit) {
        verdict = {false, QStringLiteral("gst-discoverer-1.0 crashed on it")};
    } else {
        // Any normal exit, whatever its exit code, is judged by the report's text alone.
        verdict = verdictOf(QString::fromUtf8(process.readAll()));
    }
    m_cache.insert(path, verdict);
    return verdict;
}
