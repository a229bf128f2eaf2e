// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/albumcheck.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QSet>

#include "imaging/imageservice.h"
#include "navigation/linkpaths.h"
#include "storage/albumdocument.h"
#include "storage/inifile.h"

namespace {

// Both readers use the document's context with the same fixed metrics. They differ only in whether
// file names are resolved, which gives a resolved view and an as-stored view of the same page.
PageReadContext readContext(const AlbumDocument &document, bool resolve)
{
    PageReadContext context = document.pageReadContext(PageMetrics{800, 600, 20});
    context.resolveFileNames = resolve;
    return context;
}

bool isWindowsPath(const QString &stored)
{
    // A backslash anywhere, or a leading drive letter such as "C:", marks a name as written on
    // Windows.
    static const QRegularExpression Drive(QStringLiteral("^[A-Za-z]:"));
    return stored.contains(u'\\') || Drive.match(stored).hasMatch();
}

/** The folder part of a stored name, case-folded with "\" separators; empty when it has none. */
QString storedFolder(const QString &stored)
{
    // Everything before the file part is kept, trailing separator included, then case-folded so
    // that folders differing only in letter case compare equal. If the file part of
    // "D:\Trips\Rome.jpg" is "Rome.jpg", the folder is "d:\trips\".
    QString folder = stored.left(stored.size() - FileResolver::filePart(stored).size());
    folder.replace(u'/', u'\\');
    return folder.toCaseFolded();
}


QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

} // namespace

AlbumCheck::AlbumCheck(const AlbumDocument &document, const QString &programPath)
    : m_document(document),
      m_programPath(programPath),
      m_reader(readContext(document, true)),
      m_storedReader(readContext(document, false))
{
}

QList<CheckFinding> AlbumCheck::run()
{
    m_findings.clear();
    const PageList &pages = m_document.pages();
    // Page files sit in the author's project folder; relative names meant that folder too.
    const QString firstPage = pages.albumPageFileName(0, false, {});
    // The author folder is taken from page 0's stored name only when that name is a Windows path;
    // otherwise it is left as it is.
    if (isWindowsPath(firstPage))
        m_authorFolder = storedFolder(firstPage);
    // Album files and pages are checked first because they fill the font and stored-name tables
    // that checkFonts() and checkStoredPaths() report on.
    checkAlbumFiles();
    for (int index = 0; index < pages.lineCount(); ++index)
        checkPage(index);
    checkFonts();
    checkStoredPaths();
    return m_findings;
}

void AlbumCheck::add(CheckFinding::Severity severity, CheckFinding::Kind kind, int page, int item,
                     const QString &file, const QString &text)
{
    m_findings.append(CheckFinding{severity, kind, page, item, file, text});
}

void AlbumCheck::checkAlbumFiles()
{
    const AlbumRecord &record = m_document.record();
    const FileResolver &resolver = m_document.resolver();
    // The binding picture has no separate stored name: its file part is reported and the stored
    // value is used as the path. It is also not passed to noteStoredName().
    if (!record.leftBorder.isEmpty())
        checkFile({-1, 0, FileResolver::filePart(record.leftBorder), record.leftBorder,
                   QStringLiteral("binding picture")},
                  true, false);
    const QList<std::pair<PageBackground, QString>> backgrounds = {
        {record.coverBackground, QStringLiteral("cover background")},
        {record.pageBackground, QStringLiteral("page background")},
    };
    for (const auto &[background, what] : backgrounds) {
        // Only texture-file backgrounds name a file. The pair list lets the cover and page
        // backgrounds go through one check, each with its own label.
        if (background.style == int(PageBackground::Style::TextureFile) && !background.fileName.isEmpty()) {
            const QString resolved = resolver.checkedPathFileName(ReferenceKind::Texture, background.fileName);
            noteStoredName(background.fileName, QFileInfo(resolved).isFile());
            checkFile({-1, 0, background.fileName, resolved, what}, true, false);
        }
    }
    // Music files are checked only when a music mode is set, and blank entries are dropped after
    // trimming.
    if (record.musicMode > 0) {
        for (const QString &entry : record.music) {
            const QString name = entry.trimmed();
            if (name.isEmpty())
                continue;
            const QString resolved = resolver.checkedPathFileName(ReferenceKind::Media, name);
            noteStoredName(name, QFileInfo(resolved).isFile());
            checkFile({-1, 0, name, resolved, QStringLiteral("background music")}, false, true);
        }
    }
    // Page numbers are shown when the style is 0 or more. Their font, Arial when none is stored,
    // is noted under page -1, which checkFonts() reports as "page numbers".
    if (record.pageNumber.style >= 0)
        noteFont(record.pageNumber.fontName.isEmpty() ? QStringLiteral("Arial") : record.pageNumber.fontName, -1);
}

void AlbumCheck::checkPage(int index)
{
    const PageList &pages = m_document.pages();
    const QString stored = pages.albumPageFileName(index, false, {});
    const QString file = m_document.pageSource(index).file;
    // Messages prefer the stored name; the resolved file stands in when the index stores none.
    const QString name = stored.isEmpty() ? file : stored;
    // Each failure returns early, so a page gets at most one page-level error, and its objects are
    // then not checked.
    if (file.isEmpty()) {
        add(CheckFinding::Severity::Error, CheckFinding::Kind::MissingPage, index, 0, stored,
            QStringLiteral("the page index names no page file for this page"));
        return;
    }
    const bool found = QFileInfo(file).isFile();
    noteStoredName(stored, found);
    if (!found) {
        add(CheckFinding::Severity::Error, CheckFinding::Kind::MissingPage, index, 0, name,
            QStringLiteral("the page file ") + quoted(FileResolver::filePart(name)) + QStringLiteral(" cannot be found"));
        return;
    }
    IniFile ini;
    if (!ini.load(file)) {
        add(CheckFinding::Severity::Error, CheckFinding::Kind::UnreadablePage, index, 0, name,
            QStringLiteral("the page file ") + quoted(FileResolver::filePart(name)) + QStringLiteral(" cannot be read: ")
                + ini.errorString());
        return;
    }
    // A file that loads but has no [PageInfo] section and no item sections from
    // PageReader::itemNumbers() is reported instead of read.
    if (!ini.hasSection(QStringLiteral("PageInfo")) && PageReader::itemNumbers(ini, 200).isEmpty()) {
        add(CheckFinding::Severity::Error, CheckFinding::Kind::UnreadablePage, index, 0, name,
            QStringLiteral("the page file ") + quoted(FileResolver::filePart(name))
                + QStringLiteral(" holds no page: the page shows empty"));
        return;
    }
    // The same ini is read twice: once with names resolved, for existence and decoding, and once
    // as stored, for messages and the stored-name table.
    const PageRecord page = m_reader.read(ini);
    const PageRecord storedPage = m_storedReader.read(ini);
    const PageBackground &background = page.settings.background;
    if (background.style == int(PageBackground::Style::TextureFile) && !background.fileName.isEmpty()) {
        const QString resolved
            = m_document.resolver().checkedPathFileName(ReferenceKind::Texture, background.fileName);
        noteStoredName(background.fileName, QFileInfo(resolved).isFile());
        checkFile({index, 0, background.fileName, resolved, QStringLiteral("page background")}, true, false);
    }
    for (qsizetype i = 0; i < page.objects.size(); ++i) {
        // Both readers read the same sections in the same order.
        const ObjectRecord &stored = i < storedPage.objects.size() ? storedPage.objects.at(i) : page.objects.at(i);
        // When the stored read holds fewer objects, the resolved object stands in as its own
        // stored form.
        checkObject(index, page.objects.at(i), stored);
    }
}

void AlbumCheck::checkObject(int page, const ObjectRecord &object, const ObjectRecord &stored)
{
    // Each use is noted in the stored-name table together with whether its resolved file exists,
    // then packed into a FileUse for checkFile().
    const auto use = [&](const QString &resolved, const QString &storedName, const QString &what) {
        noteStoredName(storedName, QFileInfo(resolved).isFile());
        return FileUse{page, object.item, storedName, resolved, what};
    };
    switch (object.kind) {
    case ObjectKind::Image: {
        const QString resolved = m_reader.pictureFile(object);
        // A picture counts as converted when it has a converted name and pictureFile() resolved to
        // something other than its own name. Its converted name is then the one reported.
        const bool converted = !object.convFileName.isEmpty() && resolved != object.fileName;
        // An empty result from pictureFile() skips the file check, so no missing-picture finding
        // arises from this object.
        if (!resolved.isEmpty())
            checkFile(use(resolved, converted ? object.convFileName : stored.fileName, QStringLiteral("picture")), true,
                      false);
        // A picture's font matters only when the picture has a caption.
        if (!object.caption.isEmpty())
            noteFont(object.style.fontName, page);
        break;
    }
    case ObjectKind::ClipArt:
        if (!object.fileName.isEmpty())
            checkFile(use(object.fileName, stored.fileName, QStringLiteral("clip art")), true, false);
        break;
    case ObjectKind::RichText:
        if (!object.fileName.isEmpty())
            checkFile(use(object.fileName, stored.fileName, QStringLiteral("text file")), false, false);
        break;
    case ObjectKind::Sound:
    case ObjectKind::Video:
        if (!object.fileName.isEmpty())
            checkFile(use(object.fileName, stored.fileName,
                          object.kind == ObjectKind::Sound ? QStringLiteral("sound") : QStringLiteral("video")),
                      false, true);
        break;
    case ObjectKind::Attachment:
        if (!object.fileName.isEmpty())
            checkFile(use(object.fileName, stored.fileName, QStringLiteral("file")), false, false);
        break;
    case ObjectKind::Html:
        // A live page is an address; so is any web address.
        if (!object.autostart && !object.fileName.isEmpty() && !FileResolver::isWebAddress(object.fileName))
            checkFile(use(object.fileName, stored.fileName, QStringLiteral("web page")), false, false);
        break;
    // Objects that only draw text contribute just their font; contents and index objects carry two
    // styles, and both are noted.
    case ObjectKind::Label:
    case ObjectKind::Link:
    case ObjectKind::Button:
        noteFont(object.style.fontName, page);
        break;
    case ObjectKind::Contents:
    case ObjectKind::Index:
    case ObjectKind::ImageIndex:
        noteFont(object.style.fontName, page);
        noteFont(object.style2.fontName, page);
        break;
    default:
        break;
    }
    // Every object kind has its link checked, including kinds that name no file.
    checkLink(page, object);
}

void AlbumCheck::checkLink(int page, const ObjectRecord &object)
{
    const AlbumLink &link = object.link;
    const QString &related = link.relatedFile;
    const auto missing = [&](CheckFinding::Kind kind, const QString &what, const QString &path) {
        add(CheckFinding::Severity::Error, kind, page, object.item, related,
            QStringLiteral("the link to the ") + what + u' ' + quoted(related) + QStringLiteral(" leads nowhere: ")
                + path + QStringLiteral(" cannot be found"));
    };
    switch (link.type) {
    case AlbumLink::Type::GoToPage: {
        // Valid targets run from 0 to count - 1 as albumPageCount() gives them; with a count of
        // 10, a link to page 10 is reported.
        const int count = m_document.pages().albumPageCount(true, m_document.record().hasBackCover);
        if (link.linkedPage < 0 || link.linkedPage >= count)
            add(CheckFinding::Severity::Error, CheckFinding::Kind::BrokenPageLink, page, object.item, QString(),
                QStringLiteral("the link goes to page %1, but the album's pages are 0 to %2")
                    .arg(link.linkedPage)
                    .arg(count - 1));
        break;
    }
    case AlbumLink::Type::OpenAlbumFile: {
        // A blank related file is not reported.
        if (related.trimmed().isEmpty())
            break;
        // Album links are resolved through LinkPaths against the project folder and the program
        // path, and they do not enter the stored-name table.
        const QString path = LinkPaths::albumLinkPath(related, m_document.record().projectFolder, m_programPath);
        if (!QFileInfo(path).isFile())
            missing(CheckFinding::Kind::MissingAlbum, QStringLiteral("album"), path);
        break;
    }
    case AlbumLink::Type::PlayFileByName:
    case AlbumLink::Type::DisplayImageFile:
    case AlbumLink::Type::PrintFileByName:
    case AlbumLink::Type::LaunchFile: {
        if (related.trimmed().isEmpty())
            break;
        // Launch links follow the launch path rule; the other kinds resolve as media references.
        const QString path = link.type == AlbumLink::Type::LaunchFile
            ? LinkPaths::launchPath(related, m_document.resolver())
            : m_document.resolver().checkedPathFileName(ReferenceKind::Media, related);
        const bool found = QFileInfo(path).isFile();
        noteStoredName(related, found);
        // Only a found file linked for playing is probed further as media; other linked files only
        // need to exist.
        if (!found)
            missing(CheckFinding::Kind::MissingLinkedFile, QStringLiteral("file"), path);
        else if (link.type == AlbumLink::Type::PlayFileByName)
            checkFile({page, object.item, related, path, QStringLiteral("linked media file")}, false, true);
        break;
    }
    default:
        break;
    }
}

QString AlbumCheck::displayName(const FileUse &use) const
{
    // Messages name the file as stored; when nothing is stored, the resolved file's file part is
    // used.
    return quoted(use.stored.isEmpty() ? FileResolver::filePart(use.resolved) : use.stored);
}

void AlbumCheck::checkFile(const FileUse &use, bool picture, bool media)
{
    const QFileInfo info(use.resolved);
    const QString name = displayName(use);
    // A folder bearing the file's name counts as missing, and the message adds a hint about it.
    if (!info.exists() || info.isDir()) {
        add(CheckFinding::Severity::Error, CheckFinding::Kind::MissingFile, use.page, use.item, use.stored,
            QStringLiteral("the ") + use.what + u' ' + name + QStringLiteral(" cannot be found")
                + (info.isDir() ? QStringLiteral(" (a folder has its name)") : QString()));
        return;
    }
    QFile file(use.resolved);
    // Opening for reading proves access. The handle is closed at once, and the later steps work
    // from the path.
    if (!file.open(QIODevice::ReadOnly)) {
        add(CheckFinding::Severity::Error, CheckFinding::Kind::UnreadableFile, use.page, use.item, use.stored,
            QStringLiteral("the ") + use.what + u' ' + name + QStringLiteral(" cannot be read: ") + file.errorString());
        return;
    }
    file.close();
    QString error;
    // The picture and media checks are separate flags, and each call in this file sets at most one
    // of them.
    if (picture && !decodes(use.resolved, &error)) {
        add(CheckFinding::Severity::Error, CheckFinding::Kind::UndecodablePicture, use.page, use.item, use.stored,
            QStringLiteral("the ") + use.what + u' ' + name + QStringLiteral(" does not decode")
                + (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
    }
    if (!media)
        return;
    // When the prober is unavailable, one note is added, and every media file returns here without
    // a finding.
    if (!m_media.isAvailable()) {
        if (!m_mediaSkipNoted)
            add(CheckFinding::Severity::Note, CheckFinding::Kind::CheckSkipped, -1, 0, QString(),
                QStringLiteral("sounds and videos were not checked: gst-discoverer-1.0 is not installed "
                               "(Debian package gstreamer1.0-plugins-base-apps)"));
        m_mediaSkipNoted = true;
        return;
    }
    const MediaProber::Verdict verdict = m_media.probe(use.resolved);
    if (!verdict.playable)
        add(CheckFinding::Severity::Error, CheckFinding::Kind::UnplayableMedia, use.page, use.item, use.stored,
            QStringLiteral("the ") + use.what + u' ' + name + QStringLiteral(" cannot be played here: ")
                + verdict.reason);
}

bool AlbumCheck::decodes(const QString &path, QString *error)
{
    // Results are cached by path, with the error text kept alongside, so a picture used on many
    // pages is decoded only once.
    if (const auto found = m_decoded.constFind(path); found != m_decoded.cend()) {
        *error = m_decodeErrors.value(path);
        return *found;
    }
    ImageService images;
    ImageLoadRequest request;
    request.fileName = path;
    // Small is enough to prove the data decodes; JPEG and raw decode faster so.
    request.requestedSize = QSize(64, 64);
    const ImageLoadResult result = images.load(request);
    m_decoded.insert(path, result.ok());
    m_decodeErrors.insert(path, result.errorString);
    *error = result.errorString;
    return result.ok();
}

void AlbumCheck::noteFont(const QString &family, int page)
{
    const QString name = family.trimmed();
    if (name.isEmpty())
        return;
    // Families are keyed case-folded, so "arial" and "Arial" merge. The first spelling seen is
    // kept for messages, and first-seen order is kept for reporting.
    const QString key = name.toCaseFolded();
    if (!m_fontNames.contains(key)) {
        m_fontNames.insert(key, name);
        m_fontOrder.append(key);
    }
    QList<int> &pages = m_fontPages[key];
    // A page is appended only when it differs from the last one noted. Repeated uses on one page
    // therefore list it once, while pages 1, 2, 1 list as 1, 2, 1.
    if (pages.isEmpty() || pages.last() != page)
        pages.append(page);
}

void AlbumCheck::checkFonts()
{
    if (m_fontOrder.isEmpty())
        return;
    QSet<QString> installed;
    // Installed family names are case-folded so they match the keys made by noteFont().
    for (const QString &family : QFontDatabase::families())
        installed.insert(family.toCaseFolded());
    bool skipNoted = false;
    for (const QString &key : std::as_const(m_fontOrder)) {
        if (installed.contains(key))
            continue; // the family itself is here (installed, or brought by the album)
        const QString family = m_fontNames.value(key);
        // The font matcher is asked only about families missing from the font database. When it is
        // unavailable, a single note stands for all of them.
        if (!m_fonts.isAvailable()) {
            if (!skipNoted)
                add(CheckFinding::Severity::Note, CheckFinding::Kind::CheckSkipped, -1, 0, QString(),
                    QStringLiteral("fonts were not checked: fontconfig's fc-match and fc-pattern are not installed"));
            skipNoted = true;
            continue;
        }
        const FontMatcher::Match match = m_fonts.match(family);
        // An unknown match is noted for that family alone and is not treated as a substitution.
        if (!match.known) {
            add(CheckFinding::Severity::Note, CheckFinding::Kind::CheckSkipped, -1, 0, family,
                QStringLiteral("fontconfig did not say which font it shows for ") + quoted(family));
            continue;
        }
        // A faithful substitute is accepted. Any other match becomes a Risk that lists every page
        // the family was noted on.
        if (match.faithful)
            continue;
        QList<int> pages = m_fontPages.value(key);
        QStringList pageList;
        for (int page : std::as_const(pages))
            pageList.append(page < 0 ? QStringLiteral("page numbers") : QString::number(page));
        // The finding is filed under the first page the family appeared on, or -1 for the
        // page-number font or when no page was noted.
        add(CheckFinding::Severity::Risk, CheckFinding::Kind::SubstitutedFont, pages.value(0, -1), 0, family,
            QStringLiteral("the font ") + quoted(family) + QStringLiteral(" is not installed and is shown as ")
                + quoted(match.family)
                + QStringLiteral(", which is not metric-compatible: text may wrap and sit differently (used on pages: ")
                + pageList.join(QStringLiteral(", ")) + u')');
    }
}

void AlbumCheck::noteStoredName(const QString &stored, bool found)
{
    // Names that are empty, web addresses or unresolved are left out, so only files that were
    // found feed the ambiguity check.
    if (stored.isEmpty() || FileResolver::isWebAddress(stored) || !found)
        return;
    const bool windows = isWindowsPath(stored);
    if (windows)
        ++m_windowsPathsFound;
    // A bare name meant the author's project folder.
    const QString folder = windows ? storedFolder(stored) : m_authorFolder;
    // Files are grouped by case-folded file part, and each group collects the distinct folders its
    // names point into. "a\x.jpg" and "b\X.JPG" make one group with two folders.
    const QString part = FileResolver::filePart(stored).toCaseFolded();
    if (!m_storedFolders.contains(part)) {
        m_storedOrder.append(part);
        m_storedExample.insert(part, FileResolver::filePart(stored));
    }
    m_storedFolders[part].insert(folder);
}

void AlbumCheck::checkStoredPaths()
{
    for (const QString &part : std::as_const(m_storedOrder)) {
        const QSet<QString> &folders = m_storedFolders.value(part);
        // A file part used from only one folder is unambiguous and raises nothing.
        if (folders.size() < 2)
            continue;
        QStringList names;
        for (const QString &folder : folders)
            names.append(folder.isEmpty() ? QStringLiteral("(no folder)") : folder);
        // The folders come from a set with no fixed order, so they are sorted to keep the message
        // stable.
        names.sort();
        const QString name = m_storedExample.value(part);
        add(CheckFinding::Severity::Risk, CheckFinding::Kind::AmbiguousPath, -1, 0, name,
            QStringLiteral("the album names files called ") + quoted(name) + QStringLiteral(" in %1 folders (")
                    .arg(folders.size())
                + names.join(QStringLiteral("; "))
                + QStringLiteral("); found by the file name alone, all of them show the one file of that name "
                                 "in the album's folder"));
    }
    // One summary note covers every found Windows-style name, counted once per use rather than
    // once per distinct name.
    if (m_windowsPathsFound > 0)
        add(CheckFinding::Severity::Note, CheckFinding::Kind::WindowsPaths, -1, 0, QString(),
            QStringLiteral("%1 file names are Windows paths of the author's machine; each was found by its file "
                           "name in the album's folder")
                .arg(m_windowsPathsFound));
}

QList<CheckFinding> AlbumCheck::unsafeEntries(const PackageListing &listing)
{
    QList<CheckFinding> findings;
    // Every entry the listing skipped becomes an error carrying the text for its skip reason.
    for (const PackageListing::Skipped &skipped : listing.skipped) {
        findings.append(CheckFinding{CheckFinding::Severity::Error, CheckFinding::Kind::UnsafeEntry, -1, 0,
                                     skipped.storedName,
                                     QStringLiteral("the package entry ") + quoted(skipped.storedName)
                                         + QStringLiteral(" is not unpacked: ") + skipReasonText(skipped.reason)});
    }
    return findings;
}

QList<CheckFinding> AlbumCheck::damagedEntries(const PackageListing &listing, const QStringList &unpackedFiles)
{
    QList<CheckFinding> findings;
    const QSet<QString> unpacked(unpackedFiles.cbegin(), unpackedFiles.cend());
    for (const PackageListing::Entry &entry : listing.entries) {
        // Only plain file entries that were not skipped and have a relative path are expected
        // among the unpacked files; an expected one that is absent is reported as damaged.
        if (entry.skip != SkipReason::None || entry.kind != ArchiveEntryInfo::Kind::File
            || entry.relativePath.isEmpty() || unpacked.contains(entry.relativePath))
            continue;
        findings.append(CheckFinding{CheckFinding::Severity::Error, CheckFinding::Kind::DamagedEntry, -1, 0,
                                     entry.storedName,
                                     QStringLiteral("the package entry ") + quoted(entry.storedName)
                                         + QStringLiteral(" could not be unpacked: its data is damaged")});
    }
    return findings;
}
