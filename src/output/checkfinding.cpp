// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/checkfinding.h"

// Turns a check finding into text, either as a one-line "severity: place: text" form for plain
// output or as a JSON object for the JSON form. severityName() and kindName() give the fixed words
// both forms use, and place() gives the location part of the line. toLine() joins the three parts
// and flattens line breaks, so a finding never spans more than one line.
QString CheckFinding::severityName(Severity severity)
{
    switch (severity) {
    case Severity::Note: return QStringLiteral("note");
    case Severity::Risk: return QStringLiteral("risk");
    // Error and any value outside the enum reach the fallback below, so the name is never empty.
    case Severity::Error: break;
    }
    return QStringLiteral("error");
}

QString CheckFinding::kindName(Kind kind)
{
    switch (kind) {
    case Kind::AlbumMessage: return QStringLiteral("albumMessage");
    case Kind::MissingPage: return QStringLiteral("missingPage");
    case Kind::UnreadablePage: return QStringLiteral("unreadablePage");
    case Kind::MissingFile: return QStringLiteral("missingFile");
    case Kind::UnreadableFile: return QStringLiteral("unreadableFile");
    case Kind::UndecodablePicture: return QStringLiteral("undecodablePicture");
    case Kind::BrokenPageLink: return QStringLiteral("brokenPageLink");
    case Kind::MissingAlbum: return QStringLiteral("missingAlbum");
    case Kind::MissingLinkedFile: return QStringLiteral("missingLinkedFile");
    case Kind::UnplayableMedia: return QStringLiteral("unplayableMedia");
    case Kind::SubstitutedFont: return QStringLiteral("substitutedFont");
    case Kind::UnsafeEntry: return QStringLiteral("unsafeEntry");
    case Kind::DamagedEntry: return QStringLiteral("damagedEntry");
    case Kind::AmbiguousPath: return QStringLiteral("ambiguousPath");
    case Kind::WindowsPaths: return QStringLiteral("windowsPaths");
    case Kind::CheckSkipped: return QStringLiteral("checkSkipped");
    }
    // A value outside the enum gives an empty name.
    return QString();
}

QString CheckFinding::place() const
{
    // A negative page means the whole album, whatever the item holds.
    if (page < 0)
        return QStringLiteral("album");
    QString where = QStringLiteral("page ") + QString::number(page);
    // Item 0 or below is left out, so page 3 with item 0 gives "page 3" and with item 2 gives
    // "page 3, item 2".
    if (item > 0)
        where += QStringLiteral(", item ") + QString::number(item);
    return where;
}

QString CheckFinding::toLine() const
{
    QString line = severityName(severity) + QStringLiteral(": ") + place() + QStringLiteral(": ") + text;
    // One finding, one line, whatever a stored name holds.
    line.replace(u'\n', u' ');
    // Carriage returns are replaced too, so "a\r\nb" becomes "a  b".
    line.replace(u'\r', u' ');
    return line;
}

QJsonObject CheckFinding::toJson() const
{
    // Page and item are always written, including -1 and 0, so a reader tells album-wide and
    // page-level findings apart by value.
    return QJsonObject{
        {QStringLiteral("severity"), severityName(severity)},
        {QStringLiteral("kind"), kindName(kind)},
        {QStringLiteral("page"), page},
        {QStringLiteral("item"), item},
        {QStringLiteral("file"), file},
        {QStringLiteral("text"), text},
    };
}
