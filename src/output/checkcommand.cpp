// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/checkcommand.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTextStream>

#include "base/messageservice.h"
#include "output/albumcheck.h"
#include "page/albumfonts.h"
#include "shell/albumsession.h"
#include "storage/albumpackage.h"
#include "storage/archivereader.h"

namespace {

/** The unpack's own list of left-out entries; the check names each entry itself. */
bool isSkippedEntriesMessage(const QString &text)
{
    // Only the first line of the message is compared. Its remaining lines list the entries, which
    // unsafeEntries() reports one by one.
    return text.section(u'\n', 0, 0).endsWith(QLatin1String("the album opens without them:"));
}

CheckFinding::Severity severityOf(MessageKind kind)
{
    // Warnings and errors say something is wrong; the rest that it may show differently.
    return kind == MessageKind::Warning || kind == MessageKind::Error ? CheckFinding::Severity::Error
                                                                      : CheckFinding::Severity::Risk;
}

} // namespace

// The package is listed from the archive before the session opens it. Findings from that listing
// are kept only if the album opens. On failure, only the recorded messages reach the error stream.
CheckCommand::Status CheckCommand::run(const QString &albumPath, bool json)
{
    RecordingMessageService messages;
    AlbumSession session(messages);
    session.setInstallFonts(false);
    QList<CheckFinding> findings;

    // Any existing file that is not a project file is treated as a package. A folder or project
    // path skips the listing and the damaged-entry check.
    const bool package = !AlbumSession::isProjectFile(albumPath) && QFileInfo(albumPath).isFile();
    PackageListing listing;
    if (package) {
        ArchiveReader reader;
        // If the archive cannot be opened, the listing stays default-built. In that case no
        // unsafe-entry findings are added, and damagedEntries() later gets that empty listing.
        if (reader.openFile(albumPath)) {
            listing = AlbumPackage::list(reader, AlbumPackage::sizeLimit(QFileInfo(albumPath).size(), {}));
            findings += AlbumCheck::unsafeEntries(listing);
        }
    }
    const bool opened = session.openAlbumFile(albumPath);
    if (!opened || !session.isAlbumOpen()) {
        StreamMessageService stream(m_err);
        for (const auto &message : messages.messages())
            stream.show(message.kind, message.text, message.buttons);
        if (opened) // a package without an album file: nothing has said so yet
            m_err << "mavoview: " << albumPath << " holds no album\n";
        m_err.flush();
        session.closeAlbum();
        return Status::Failed;
    }
    // Each message recorded while opening becomes a finding. Warnings and errors become Error and
    // the rest become Risk.
    for (const auto &message : messages.messages()) {
        if (package && isSkippedEntriesMessage(message.text))
            continue;
        findings.append(CheckFinding{severityOf(message.kind), CheckFinding::Kind::AlbumMessage, -1, 0, QString(),
                                     QStringLiteral("opening the album says: ") + message.text});
    }
    // The listing is compared with the files the session actually unpacked.
    if (package)
        findings += AlbumCheck::damagedEntries(listing, session.extractedFiles());

    // Fonts the album brings count as installed while it is checked.
    AlbumFonts albumFonts;
    // The album's fonts are loaded from its project folder before the check runs. They are cleared
    // only after all output is written.
    albumFonts.load(session.document().record().projectFolder);
    AlbumCheck check(session.document(), QCoreApplication::applicationFilePath());
    findings += check.run();

    // Any finding above Note makes the result Findings. Only Note findings, or none at all, give
    // Clean.
    bool wrong = false;
    // JSON is an array with one compact object per line, each indented four spaces. No findings
    // prints "[]", and two print "[", two object lines joined by a comma, then "]".
    if (json)
        m_out << '[';
    for (qsizetype i = 0; i < findings.size(); ++i) {
        const CheckFinding &finding = findings.at(i);
        wrong = wrong || finding.severity != CheckFinding::Severity::Note;
        if (json)
            m_out << (i > 0 ? ",\n    " : "\n    ")
                  << QJsonDocument(finding.toJson()).toJson(QJsonDocument::Compact);
        else
            m_out << finding.toLine() << '\n';
    }
    if (json)
        m_out << (findings.isEmpty() ? "]\n" : "\n]\n");
    m_out.flush();
    // The fonts are released before the album is closed.
    albumFonts.clearFontsLoaded();
    session.closeAlbum();
    return wrong ? Status::Findings : Status::Clean;
}
