// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mediaformatprobe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace {

// The registry scan of a first run can take a few seconds.
constexpr int ProbeTimeoutMs = 20000;

} // namespace

// Stores the path of the program run by detect.
MediaFormatProbe::MediaFormatProbe(QString program) : m_program(std::move(program)) {}

// Runs the program with the argument "typefindfunctions" and parses what it prints. A start
// failure, a timeout, a crash or a nonzero exit code all give an empty list. Standard input is the
// null device, so the program cannot wait for input.
QStringList MediaFormatProbe::detect() const
{
    QProcess process;
    process.setProgram(m_program);
    process.setArguments({QStringLiteral("typefindfunctions")});
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted())
        return {};
    // After the timeout the process is killed and then waited for, so it has ended before the
    // QProcess object is destroyed.
    if (!process.waitForFinished(ProbeTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return extensionsFromListing(QString::fromUtf8(process.readAllStandardOutput()));
}

// A line "video/x-matroska: mkv, mka, mk3d" yields "mkv", "mka" and "mk3d". Only audio and video
// lines count; duplicates are dropped without regard to letter case, and the spelling seen first
// is kept.
QStringList MediaFormatProbe::extensionsFromListing(const QString &listing)
{
    static const QRegularExpression TypeLine(QStringLiteral("^\\s*(audio|video)/[^:\\s]+:\\s*(.*)$"));
    static const QRegularExpression PlainExtension(QStringLiteral("^[A-Za-z0-9_+-]{1,16}$"));
    QStringList extensions;
    QSet<QString> seen;
    const QStringList lines = listing.split(u'\n');
    for (const QString &line : lines) {
        // A blank line is matched as an empty string, which never matches the pattern, so it is
        // skipped.
        const QRegularExpressionMatch match = TypeLine.match(line.trimmed().isEmpty() ? QString() : line);
        if (!match.hasMatch())
            continue;
        const QStringList names = match.captured(2).split(u',', Qt::SkipEmptyParts);
        for (QString name : names) {
            name = name.trimmed();
            // Accepts 1 to 16 letters, digits, "_", "+" or "-".
            if (!PlainExtension.match(name).hasMatch())
                continue; // "no extensions" and anything that is no file extension
            const QString key = name.toLower();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            extensions.append(name);
        }
    }
    return extensions;
}
