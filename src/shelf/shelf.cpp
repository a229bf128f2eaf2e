// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/shelf.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>

#include "base/messageservice.h"
#include "shelf/pendingadditions.h"
#include "storage/inifile.h"

namespace {

QString albumText(const QString &path)
{
    // This prefix starts each message and hint that names an album's path.
    return QStringLiteral("The album, ") + path;
}

} // namespace

Shelf::Shelf(const ShelfLocations &locations, MessageService &messages, QObject *parent)
    : QObject(parent), m_locations(locations), m_messages(messages)
{
    // A shelf starts with one free slot, so slotCount() is at least 1 even before a file is
    // loaded.
    m_contents.entries.resize(1);
}

bool Shelf::isOpenAlbum(int slot) const
{
    const ShelfSlot s = slotAt(slot);
    if (!s.holdsAlbum() || m_openAlbumPath.isEmpty())
        return false;
    // Only the entry's path is resolved; m_openAlbumPath is compared as stored, ignoring case.
    return m_locations.resolvedPath(s.path).compare(m_openAlbumPath, Qt::CaseInsensitive) == 0;
}

void Shelf::setFile(const QString &file)
{
    m_fileName = file;
    // Read-only is judged from the file's location alone. m_unreadable is reset because the new
    // file has not failed to read yet.
    m_readOnly = m_locations.isReadOnlyLocation(file);
    m_unreadable = false;
}

bool Shelf::loadCurrent()
{
    const bool any = loadEntries(m_locations.currentShelfFile(m_rememberedShelf, true));
    if (any)
        return true;
    const QString example = m_locations.exampleAlbum();
    if (example.isEmpty())
        return false;
    // ensureSlot() grows the list to at least four slots when it is shorter. The example entry is
    // only in memory until something saves the shelf.
    ShelfSlot &s = ensureSlot(3);
    s.name = QStringLiteral("Example Album");
    s.path = example;
    s.height = QStringLiteral("130");
    s.color = QStringLiteral("clyellow");
    s.style = QStringLiteral("5");
    s.font = QStringLiteral("Arial");
    s.fontColor = QStringLiteral("clBlack");
    s.fontSize = QStringLiteral("8");
    s.cd.clear();
    Q_EMIT changed();
    return true;
}

bool Shelf::loadEntries(const QString &file)
{
    setFile(file);
    // Contents are reset first, so nothing from the previous shelf survives a load.
    m_contents = ShelfContents();
    if (QFileInfo::exists(file)) {
        QString error;
        if (!ShelfFile::read(file, &m_contents, &error)) {
            m_contents = ShelfContents();
            // A file that fails to read gives MinSlots free slots and sets m_unreadable.
            // saveEntries() then refuses to write and pending additions are skipped, so the file
            // on disk is not written over.
            m_contents.entries.resize(ShelfFile::MinSlots);
            m_unreadable = true;
            m_messages.warning(QStringLiteral("Entry Loading Error: ") + error);
        }
    } else {
        // A missing file gives one free slot; the file is only created when the shelf is saved.
        m_contents.entries.resize(1);
    }
    if (!m_readOnly && !m_unreadable)
        applyPendingAdditions();
    Q_EMIT changed();
    // The scan runs after the queued additions, so albums added from the queue make the result
    // true.
    for (const ShelfSlot &s : std::as_const(m_contents.entries))
        if (s.holdsAlbum())
            return true;
    return false;
}

void Shelf::applyPendingAdditions()
{
    PendingAdditions pending(m_locations.pendingAdditionsFile());
    if (!QFileInfo::exists(pending.listFile()))
        return;
    const QStringList paths = pending.read();
    // With add2Shelf off, added is 0 and the queue is deleted without adding anything. If albums
    // were added but saving fails, the queue stays for the next load, while the albums remain in
    // memory.
    const int added = m_add2Shelf ? addFilesToShelf(paths, 0) : 0;
    // The queue goes only once the albums are safely in the shelf file.
    if (added == 0 || saveEntries())
        pending.take();
}

bool Shelf::saveEntries()
{
    // Nothing is written for a read-only shelf, yet true is returned, so callers such as
    // applyPendingAdditions() go ahead as after a save.
    if (m_readOnly)
        return true;
    if (m_unreadable || m_fileName.isEmpty())
        return false;
    QString error;
    if (ShelfFile::write(m_fileName, m_contents, &error))
        return true;
    m_messages.warning(QStringLiteral("Your shelf could not be saved to %1: %2").arg(m_fileName, error));
    return false;
}

QString Shelf::withShelfSuffix(const QString &path)
{
    // "mine" becomes "mine.shelf", while "mine.txt" keeps its own extension.
    return QFileInfo(path).suffix().isEmpty() ? path + u'.' + ShelfFile::suffix() : path;
}

bool Shelf::newShelf(const QString &path)
{
    if (path.isEmpty())
        return false;
    // The current shelf is saved before switching; the switch goes ahead whatever the save
    // returns.
    saveEntries();
    m_rememberedShelf = withShelfSuffix(path);
    loadEntries(m_rememberedShelf);
    return true;
}

bool Shelf::openShelf(const QString &path)
{
    if (path.isEmpty())
        return false;
    // The disabled check comes before saving, so a refused open leaves the current shelf and the
    // remembered path unchanged.
    if (ShelfFile::isDisabled(path)) {
        m_messages.information(QStringLiteral("The selected file is a disabled shelf (a shelf file that disables the "
                                              "shelf button on toolbar).  It cannot be opened."));
        return false;
    }
    saveEntries();
    m_rememberedShelf = path;
    loadEntries(path);
    return true;
}

bool Shelf::openDefaultShelf()
{
    saveEntries();
    m_rememberedShelf.clear();
    loadEntries(m_locations.currentShelfFile(QString(), true));
    return true;
}

bool Shelf::saveShelfAs(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString target = withShelfSuffix(path);
    // This is checked up front: setFile() would mark the target read-only, and saveEntries() would
    // then return true without writing anything.
    if (m_locations.isReadOnlyLocation(target)) {
        m_messages.warning(QStringLiteral("Your shelf could not be saved to %1: the folder cannot be written").arg(target));
        return false;
    }
    m_rememberedShelf = target;
    // setFile() clears m_unreadable, so a shelf loaded from an unreadable file can be saved here.
    // Its contents are then the free slots set up by loadEntries().
    setFile(target);
    const bool saved = saveEntries();
    Q_EMIT changed();
    return saved;
}

ShelfSlot Shelf::slotAt(int slot) const
{
    // A negative or too-large index gives a default-constructed slot.
    return slot >= 0 && slot < m_contents.entries.size() ? m_contents.entries.at(slot) : ShelfSlot();
}

ShelfSlot &Shelf::ensureSlot(int slot)
{
    // Growing fills the new positions with default slots.
    if (slot >= m_contents.entries.size())
        m_contents.entries.resize(slot + 1);
    return m_contents.entries[slot];
}

void Shelf::setTitle(const QString &title)
{
    if (m_readOnly)
        return;
    m_contents.title = title;
    Q_EMIT changed();
}

void Shelf::setTitleColor(VclColor color)
{
    if (m_readOnly)
        return;
    m_contents.titleColor = color;
    Q_EMIT changed();
}

int Shelf::getNewAlbumLocation(int start)
{
    const int count = slotCount();
    // A start that is negative or at the last slot or beyond is reset to 0. With 15 slots, a start
    // of 14 searches from 0.
    if (start < 0 || start >= count - 1)
        start = 0;
    // Free slots before start are not considered unless start was reset to 0.
    for (int n = start; n < count; ++n)
        if (m_contents.entries.at(n).isFree())
            return n;
    // With no free slot, a new slot is appended and its index, the old count, is returned, up to
    // MaxSlots slots.
    if (count >= ShelfFile::MaxSlots) {
        m_messages.warning(QStringLiteral("Error encountered while adding new album to your shelf!."));
        return -1;
    }
    m_contents.entries.append(ShelfSlot());
    return count;
}

bool Shelf::isAlbumFileName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toUpper();
    // The extension is compared in upper case, so "a.Alb" counts as an album file.
    return suffix == u"EXE" || suffix == u"ALB" || suffix == u"ALP";
}

QString Shelf::randomColor()
{
    // bounded() gives 0 to 15777214, so the colour number lies between 1000000 and 16777214.
    return VclColor(1000000 + QRandomGenerator::global()->bounded(15777215)).toText();
}

QString Shelf::randomHeight()
{
    // The height lies between 100 and 199, and the style below between 0 and 7.
    return QString::number(100 + QRandomGenerator::global()->bounded(100));
}

QString Shelf::randomStyle()
{
    return QString::number(QRandomGenerator::global()->bounded(8));
}

int Shelf::addFilesToShelf(const QStringList &paths, int start)
{
    if (m_readOnly)
        return 0;
    int added = 0;
    for (const QString &given : paths) {
        const QFileInfo info(given);
        // Missing paths are skipped without a message; existing non-album paths get one.
        if (given.isEmpty() || !info.exists())
            continue;
        if (!info.isFile() || !isAlbumFileName(given)) {
            m_messages.information(given + QStringLiteral(" is not a valid album file!"));
            continue;
        }
        // The absolute path is both stored and checked, so a relative path given twice is caught
        // as a duplicate.
        const QString path = info.absoluteFilePath();
        if (isAlbumOnShelf(path))
            continue;
        // Each album searches from the same start, so successive albums fill the free slots after
        // it in order.
        const int slot = getNewAlbumLocation(start);
        if (slot < 0) {
            m_messages.warning(QStringLiteral("Error adding albums to your shelf!"));
            // The loop stops at the first slot that cannot be found. The albums added so far still
            // count, and changed() is still emitted.
            break;
        }
        ShelfSlot &s = m_contents.entries[slot];
        // The slot is reset to a default ShelfSlot before it is filled, so no field of an earlier
        // entry remains.
        s = ShelfSlot();
        s.name = getalbumname(path);
        s.path = path;
        s.font = QStringLiteral("Arial");
        s.height = randomHeight();
        s.color = randomColor();
        s.style = randomStyle();
        s.fontSize = QStringLiteral("8");
        s.fontColor = VclColor(VclColor::Black).toText();
        ++added;
    }
    if (added > 0)
        Q_EMIT changed();
    return added;
}

bool Shelf::moveAlbum(int from, int to)
{
    if (m_readOnly || from == to || !slotAt(from).holdsAlbum())
        return false;
    // The target is the first free slot from to. A to that is negative or at the last slot or
    // beyond searches from 0, and the search may append a new slot.
    const int target = getNewAlbumLocation(to);
    if (target < 0 || target == from)
        return false;
    m_contents.entries[target] = m_contents.entries.at(from);
    // The entry is copied first, then the source slot is cleared.
    m_contents.entries[from].clear();
    Q_EMIT changed();
    return true;
}

bool Shelf::isAlbumOnShelf(const QString &path) const
{
    if (path.isEmpty())
        return false;
    const QString wanted = m_locations.resolvedPath(path);
    for (const ShelfSlot &s : m_contents.entries) {
        if (s.path.isEmpty())
            continue;
        // A match is found either on the raw stored path or on both paths resolved, ignoring case.
        if (s.path.compare(path, Qt::CaseInsensitive) == 0
            || m_locations.resolvedPath(s.path).compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString Shelf::getalbumname(const QString &path)
{
    const QFileInfo info(path);
    if (info.suffix().toUpper() == u"ALP") {
        // For an .alp file, [General] AlbumName is used unless it is blank. Otherwise
        // completeBaseName() turns "my.album.alb" into "my.album".
        const QString name = IniFile(path).readString(QStringLiteral("General"), QStringLiteral("AlbumName")).trimmed();
        if (!name.isEmpty())
            return name;
    }
    return info.completeBaseName();
}

void Shelf::removeAlbum(int slot)
{
    // A free or out-of-range slot is ignored, and no signal is sent.
    if (slot < 0 || slot >= slotCount() || m_contents.entries.at(slot).isFree())
        return;
    m_contents.entries[slot].clear();
    Q_EMIT changed();
}

int Shelf::removeMissingAlbums()
{
    if (m_readOnly)
        return 0;
    int removed = 0;
    for (ShelfSlot &s : m_contents.entries) {
        if (!s.holdsAlbum())
            continue;
        const QString path = m_locations.resolvedPath(s.path);
        // An album whose resolved path lies on a removable or CD volume is kept even when its file
        // is not found.
        if (QFileInfo::exists(path) || m_locations.volumeOf(path).isRemovableOrCd())
            continue;
        s.clear();
        ++removed;
    }
    if (removed > 0)
        Q_EMIT changed();
    return removed;
}

ShelfSlot Shelf::editableSlot(int slot, bool adding) const
{
    ShelfSlot s = slotAt(slot);
    // Name and path go together: if either is empty, both are cleared.
    if (s.name.isEmpty() || s.path.isEmpty()) {
        s.name.clear();
        s.path.clear();
    }
    if (adding)
        s.cd.clear();
    if (s.color.isEmpty())
        s.color = randomColor();
    if (s.height.isEmpty())
        s.height = randomHeight();
    if (s.style.isEmpty())
        s.style = randomStyle();
    if (s.font.isEmpty())
        s.font = QStringLiteral("Arial");
    if (s.fontColor.isEmpty())
        s.fontColor = VclColor(VclColor::Black).toText();
    if (s.fontSize.isEmpty())
        s.fontSize = QStringLiteral("8");
    return s;
}

bool Shelf::storeSlot(int slot, const ShelfSlot &entry, bool adding)
{
    // The bound is MaxSlots, not slotCount(). Storing slot 40 on a 15-slot shelf creates free
    // slots 15 to 39 through ensureSlot().
    if (m_readOnly || slot < 0 || slot >= ShelfFile::MaxSlots || entry.name.isEmpty() || entry.path.isEmpty())
        return false;
    // The reader is asked only when adding; an edit that points a slot at a path already on the
    // shelf is stored without asking.
    if (adding && isAlbumOnShelf(entry.path)
        && !m_messages.ask(MessageKind::Confirmation, albumText(entry.path)
                                                          + QStringLiteral(", already exists on your shelf.  Are you "
                                                                           "sure you want to add it again?")))
        return false;
    ensureSlot(slot) = entry;
    Q_EMIT changed();
    return true;
}

Shelf::OpenResult Shelf::openAlbum(int slot)
{
    const ShelfSlot s = slotAt(slot);
    // m_chosenPath is cleared first, so NoAlbum leaves it empty. Missing and Removed still set it
    // to the resolved path.
    m_chosenPath.clear();
    if (!s.holdsAlbum())
        return OpenResult::NoAlbum;
    const QString path = m_locations.resolvedPath(s.path);
    m_chosenPath = path;
    if (QFileInfo(path).isFile())
        return OpenResult::Open;
    // When the entry records a CD whose name differs from the volume's identity, the reader is
    // asked for that CD and is not offered removal. With no CD recorded, or a matching one,
    // removal is offered.
    if (!s.cd.isEmpty() && s.cd != cdIdentity(path)) {
        m_messages.information(albumText(path) + QStringLiteral(", cannot be located.  Please insert the CD with the "
                                                                "volume name, ") + s.cd);
        return OpenResult::Missing;
    }
    if (m_messages.ask(MessageKind::Confirmation,
                       albumText(path)
                           + QStringLiteral(", cannot be located. Do you want to remove it from your shelf?"))) {
        removeAlbum(slot);
        return OpenResult::Removed;
    }
    return OpenResult::Missing;
}

QString Shelf::cdIdentity(const QString &path) const
{
    return m_locations.volumeOf(path).identity();
}

QString Shelf::hint(int slot) const
{
    const ShelfSlot s = slotAt(slot);
    if (!s.holdsAlbum())
        return {};
    const QString path = m_locations.resolvedPath(s.path);
    const QFileInfo info(path);
    const QString crlf = QStringLiteral("\r\n");
    // A missing album gets a short warning instead of the details, with the CD name added when one
    // is recorded.
    if (!info.exists()) {
        QString text = albumText(path) + QStringLiteral(", cannot be located!");
        if (!s.cd.isEmpty())
            text += QStringLiteral("  Please insert the CD named, ") + s.cd;
        return text;
    }
    QString text = QStringLiteral("Album Name: ") + s.name + crlf + QStringLiteral("Location: ") + path + crlf;
    if (!s.cd.isEmpty())
        text += QStringLiteral("On CD: ") + s.cd + crlf;
    const QDateTime date = info.lastModified();
    if (date.isValid())
        text += QStringLiteral("Date: ") + QLocale().toString(date, QLocale::ShortFormat) + crlf;
    return text + crlf + QStringLiteral("Click binding to open the album");
}

QString Shelf::caption(int offset) const
{
    const int count = slotCount();
    // Up to 15 slots fit on one screen and get the plain caption. With 40 slots and offset 0, the
    // caption reads "Album Shelf (1 to 15 of 40)".
    if (count < VisibleSpines + 1)
        return QStringLiteral("Album Shelf");
    return QStringLiteral("Album Shelf (%1 to %2 of %3)").arg(offset + 1).arg(offset + VisibleSpines).arg(count);
}

int Shelf::clampedOffset(int offset) const
{
    // With 40 slots the largest offset is 25. With 10 slots, 10 − 15 gives −5, which max() raises
    // to 0.
    return std::max(0, std::min(offset, slotCount() - VisibleSpines));
}
