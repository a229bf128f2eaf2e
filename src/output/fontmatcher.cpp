// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/fontmatcher.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Asks fontconfig's command-line tools which family stands in for a requested one. match() escapes
// the name, then runs fc-match for the shown family and fc-pattern --config for the families the
// configuration binds to the name. The result is faithful when any shown name equals the request
// or a strongly bound alias. Answers are cached by case-folded name. Each tool run waits at most
// 15 seconds to start and 15 more to finish.
constexpr int ToolTimeoutMs = 15000;

} // namespace

QString FontMatcher::tool(const QString &name) const
{
    // An empty folder means the program search path is used.
    if (m_toolFolder.isEmpty())
        return QStandardPaths::findExecutable(name);
    return QStandardPaths::findExecutable(name, {m_toolFolder});
}

bool FontMatcher::isAvailable() const
{
    // Both tools are needed; match() leaves the answer unknown without either of them.
    return !tool(QStringLiteral("fc-match")).isEmpty() && !tool(QStringLiteral("fc-pattern")).isEmpty();
}

QString FontMatcher::run(const QString &program, const QStringList &arguments, bool *ok) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments, QIODevice::ReadOnly);
    *ok = process.waitForStarted(ToolTimeoutMs) && process.waitForFinished(ToolTimeoutMs)
        && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    // A tool that timed out is still running at this point, so it is killed and given a second to
    // exit.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
    }
    // Output is returned even when ok is false; match() uses it only when ok is true.
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList FontMatcher::strongFamilies(const QString &patternOutput)
{
    // fc-pattern prints each value with its binding: (s) strong, (=) same, (w) weak.
    static const QRegularExpression Value(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\"\\(([sw=])\\)"));
    QStringList families;
    for (const QString &line : patternOutput.split(u'\n')) {
        if (!line.trimmed().startsWith(QLatin1String("family:")))
            continue;
        auto it = Value.globalMatch(line);
        while (it.hasNext()) {
            const auto m = it.next();
            // Strong (s) and same (=) bindings both count, and only weak ones are dropped, so
            // family: "A"(s) "B"(w) gives just A.
            if (m.captured(2) != u"w")
                families.append(m.captured(1));
        }
    }
    return families;
}

FontMatcher::Match FontMatcher::match(const QString &family)
{
    // The key is case-folded, so "Foo" and "FOO" share one answer; failed lookups are cached too.
    const QString key = family.toCaseFolded();
    if (const auto found = m_cache.constFind(key); found != m_cache.cend())
        return *found;
    Match result;
    const QString fcMatch = tool(QStringLiteral("fc-match"));
    const QString fcPattern = tool(QStringLiteral("fc-pattern"));
    bool okMatch = false, okPattern = false;
    // The family goes in as one argument; fontconfig reads "-", ":" and "," in
    // it as pattern syntax, so those are escaped as fontconfig expects (which
    // also keeps a name starting with "-" from being read as an option).
    QString pattern;
    for (const QChar c : family) {
        // Each such character gets a backslash in front, so "Foo-Bar" goes in as "Foo\-Bar".
        if (c == u'\\' || c == u'-' || c == u':' || c == u',')
            pattern += u'\\';
        pattern += c;
    }
    const QString shown = fcMatch.isEmpty() ? QString()
        : run(fcMatch, {QStringLiteral("--format=%{family}"), pattern}, &okMatch);
    const QString bound = fcPattern.isEmpty() ? QString()
        : run(fcPattern, {QStringLiteral("--config"), pattern, QStringLiteral("family")}, &okPattern);
    // Both tools must succeed and fc-match must name a family. Otherwise known stays false and
    // faithful keeps its default of true.
    if (okMatch && okPattern && !shown.trimmed().isEmpty()) {
        result.known = true;
        // A font may carry several family names (localised ones), comma-separated.
        const QStringList shownNames = shown.trimmed().split(u',', Qt::SkipEmptyParts);
        result.family = shownNames.value(0).trimmed();
        QStringList accepted = strongFamilies(bound);
        // The requested name itself always counts as a faithful match.
        accepted.append(family);
        result.faithful = false;
        for (const QString &name : shownNames) {
            for (const QString &alias : std::as_const(accepted)) {
                // Any shown name matching any accepted name, ignoring case, makes the match
                // faithful.
                if (name.trimmed().compare(alias, Qt::CaseInsensitive) == 0)
                    result.faithful = true;
            }
        }
    }
    m_cache.insert(key, result);
    return result;
}
