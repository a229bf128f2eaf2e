// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

/**
 * Asks fontconfig which family this system shows in place of a font an
 * album names, through its command-line tools (fc-match for the family
 * chosen, fc-pattern -c for the names the configuration binds to the
 * requested one). A substitute counts as faithful when it is the family
 * itself or one of its strongly bound aliases: fontconfig binds the
 * metric-compatible families (Liberation Sans for Arial, Carlito for
 * Calibri, ...) that way, while fallbacks are bound weakly.
 */
class FontMatcher
{
public:
    struct Match {
        bool known = false;        ///< fontconfig answered
        bool faithful = true;      ///< the family itself or a metric-compatible alias
        QString family;            ///< the family that is shown
    };

    /** The tool folder; empty means the program search path. */
    explicit FontMatcher(const QString &toolFolder = {}) : m_toolFolder(toolFolder) {}

    /** Whether fc-match can be run here. */
    bool isAvailable() const;
    /** What is shown for @p family (answers are kept). */
    Match match(const QString &family);

    /** The families that @p patternLine ("family: "A"(s) "B"(w) ...") binds strongly. */
    static QStringList strongFamilies(const QString &patternOutput);

private:
    QString tool(const QString &name) const;
    QString run(const QString &tool, const QStringList &arguments, bool *ok) const;

    QString m_toolFolder;
    QHash<QString, Match> m_cache;
};
