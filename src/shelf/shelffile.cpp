// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/shelffile.h"

#include <algorithm>

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include "storage/inifile.h"

namespace {

const QString GeneralSection = QStringLiteral("General");

// A Key pairs an INI key name with a pointer to a ShelfSlot member, so read() and applyContents()
// walk the same table.
struct Key {
    const char *name;
    QString ShelfSlot::*field;
};

// The order of this table is the order in which a new section's keys are written.
const Key SlotKeys[] = {
    {"Name", &ShelfSlot::name},     {"Path", &ShelfSlot::path},           {"Color", &ShelfSlot::color},
    {"Height", &ShelfSlot::height}, {"Style", &ShelfSlot::style},         {"Font", &ShelfSlot::font},
    {"FontColor", &ShelfSlot::fontColor}, {"FontSize", &ShelfSlot::fontSize}, {"CD", &ShelfSlot::cd},
};

/** An INI file as ordered sections of ordered keys, changed in place and written out again. */
class IniText
{
public:
    void takeFrom(const IniFile &ini)
    {
        // Every existing section and key is copied in file order, so keys and sections this code
        // does not know are written back. Keys that repeat, ignoring case, collapse into one, and
        // the last value wins.
        for (const QString &section : ini.sectionNames())
            for (const IniFile::Entry &e : ini.entries(section))
                setValue(section, e.key, e.value);
    }

    void setValue(const QString &section, const QString &key, const QString &value)
    {
        Section &s = sectionFor(section);
        const QString lower = key.toLower();
        // Keys are matched ignoring case. An existing key keeps its spelling and place, and a new
        // key goes to the end of its section.
        for (Entry &e : s.entries) {
            if (e.key.toLower() == lower) {
                e.value = value;
                return;
            }
        }
        s.entries.append({key, value});
    }

    void eraseSection(const QString &section)
    {
        // Erasing only marks the section, so it keeps its position, and a later setValue() revives
        // it there. An unknown name is ignored.
        const auto it = m_index.constFind(section.toLower());
        if (it != m_index.constEnd())
            m_sections[*it].erased = true;
    }

    QStringList sectionNames() const
    {
        QStringList names;
        for (const Section &s : m_sections)
            if (!s.erased)
                names.append(s.name);
        return names;
    }

    QByteArray toBytes() const
    {
        QString text;
        for (const Section &s : m_sections) {
            if (s.erased)
                continue;
            // A blank line separates sections, and every line ends with CRLF.
            if (!text.isEmpty())
                text += QStringLiteral("\r\n");
            text += u'[' + s.name + QStringLiteral("]\r\n");
            for (const Entry &e : s.entries)
                text += e.key + u'=' + protectedValue(e.value) + QStringLiteral("\r\n");
        }
        return text.toUtf8();
    }

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QVector<Entry> entries;
        bool erased = false;
    };

    Section &sectionFor(const QString &name)
    {
        const QString lower = name.toLower();
        const auto it = m_index.constFind(lower);
        if (it != m_index.constEnd()) {
            Section &s = m_sections[*it];
            // A revived section starts empty, so keys of the erased version are not written again.
            if (s.erased) {
                s.erased = false;
                s.entries.clear();
            }
            return s;
        }
        // The index maps each lower-case name to a position. Sections are never removed from
        // m_sections, so stored positions stay valid.
        m_index.insert(lower, m_sections.size());
        m_sections.append({name, {}, false});
        return m_sections.last();
    }

    /**
     * The reader trims values and drops one pair of enclosing quotes, so a value
     * that would lose something that way is written inside a pair of quotes.
     * A line break would end the value early; it is written as a blank.
     */
    static QString protectedValue(QString value)
    {
        // CR and LF become spaces first. " a" is written as "\" a\"", and "'x'" as "\"'x'\"",
        // which the reader turns back into 'x'. A single quote character alone is shorter than 2
        // and is left as it is.
        value.replace(u'\r', u' ').replace(u'\n', u' ');
        if (value.isEmpty())
            return value;
        const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
        const QChar first = value.front();
        const bool quoted = value.size() >= 2 && (first == u'"' || first == u'\'') && value.back() == first;
        if (blank(first) || blank(value.back()) || quoted)
            return u'"' + value + u'"';
        return value;
    }

    QVector<Section> m_sections;
    QHash<QString, qsizetype> m_index;
};

void applyContents(IniText &ini, const ShelfContents &contents)
{
    // General's Title and TitleColor are set first, then each slot, and AlbumCount last.
    ini.setValue(GeneralSection, QStringLiteral("Title"), contents.title);
    ini.setValue(GeneralSection, QStringLiteral("TitleColor"), contents.titleColor.toText());
    for (int n = 0; n < contents.entries.size(); ++n) {
        const ShelfSlot &slot = contents.entries.at(n);
        const QString section = ShelfFile::albumSection(n);
        // A slot without a name has its section erased even if it has a path, so such an entry is
        // not stored.
        if (slot.name.isEmpty()) {
            ini.eraseSection(section);
            continue;
        }
        for (const Key &key : SlotKeys)
            ini.setValue(section, QLatin1String(key.name), slot.*key.field);
    }
    // Album sections past the entries would come back on the next reading (at least 15 entries are read).
    static const QRegularExpression AlbumSectionName(QStringLiteral("^Album_(\\d+)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    for (const QString &name : ini.sectionNames()) {
        const QRegularExpressionMatch m = AlbumSectionName.match(name);
        // If the file held Album_0 to Album_39 and there are now 15 entries, sections 15 to 39 are
        // erased. "Album_007" matches too, and counts as 7.
        if (m.hasMatch() && m.captured(1).toLongLong() >= contents.entries.size())
            ini.eraseSection(name);
    }
    // AlbumCount is one past the last named slot; read() raises anything below MinSlots back to
    // 15.
    ini.setValue(GeneralSection, QStringLiteral("AlbumCount"), QString::number(contents.usedSlotCount()));
}

} // namespace

int ShelfContents::usedSlotCount() const
{
    // With names in slots 0 and 4 the result is 5; with no names it is 0.
    for (int n = int(entries.size()) - 1; n >= 0; --n)
        if (!entries.at(n).name.isEmpty())
            return n + 1;
    return 0;
}

bool ShelfFile::read(const QString &path, ShelfContents *contents, QString *error)
{
    IniFile ini;
    if (!ini.load(path)) {
        if (error)
            *error = ini.errorString().isEmpty() ? QStringLiteral("%1 cannot be read").arg(path) : ini.errorString();
        return false;
    }
    ShelfContents c;
    c.title = ini.readString(GeneralSection, QStringLiteral("Title"), ShelfContents::defaultTitle());
    c.titleColor = ini.readColor(GeneralSection, QStringLiteral("TitleColor"), VclColor::Navy);
    c.disabled = ini.readBool(GeneralSection, QStringLiteral("Disabled"), false);
    // A missing AlbumCount gives MinSlots; a value of 3 becomes 15, and 1000000000 becomes 100000.
    const int count = std::clamp(ini.readInteger(GeneralSection, QStringLiteral("AlbumCount"), MinSlots), MinSlots, MaxSlots);
    c.entries.resize(count);
    for (int n = 0; n < count; ++n) {
        const QString section = albumSection(n);
        // A slot with no section keeps its default, free, values.
        if (!ini.hasSection(section))
            continue;
        ShelfSlot &slot = c.entries[n];
        for (const Key &key : SlotKeys)
            slot.*key.field = ini.readString(section, QLatin1String(key.name));
    }
    *contents = std::move(c);
    return true;
}

bool ShelfFile::isDisabled(const QString &path)
{
    IniFile ini;
    // A file that cannot be loaded counts as not disabled.
    return ini.load(path) && ini.readBool(GeneralSection, QStringLiteral("Disabled"), false);
}

QByteArray ShelfFile::serialize(const ShelfContents &contents)
{
    IniText ini;
    applyContents(ini, contents);
    return ini.toBytes();
}

bool ShelfFile::write(const QString &path, const ShelfContents &contents, QString *error,
                      const AtomicFileWriter::FaultHook &faultHook)
{
    IniText ini;
    // An existing file is loaded first so its other keys and sections are kept. If it cannot be
    // loaded, it is left alone and nothing is written.
    if (QFileInfo::exists(path)) {
        IniFile old;
        if (!old.load(path)) {
            if (error)
                *error = QStringLiteral("%1 cannot be read, so it is not replaced").arg(path);
            return false;
        }
        ini.takeFrom(old);
    }
    applyContents(ini, contents);
    AtomicFileWriter writer(path);
    // The hook is handed to the writer as given, and is empty by default.
    writer.setFaultHook(faultHook);
    if (writer.write(ini.toBytes()))
        return true;
    if (error)
        *error = writer.errorString();
    return false;
}
