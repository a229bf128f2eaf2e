// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/inifile.h"

#include "base/albumtextcodec.h"
#include "base/boundedfile.h"
#include "base/profilevalue.h"

namespace {

bool isBlank(QChar c)
{
    // Only space and tab are blanks; other whitespace stays part of keys and values.
    return c == u' ' || c == u'\t';
}

QStringView trimmed(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    // Returns a view into the same text, so trimming copies nothing.
    return s.mid(b, e - b);
}

QString cleanValue(QStringView raw)
{
    QStringView v = trimmed(raw);
    if (v.size() >= 2) {
        const QChar first = v.front();
        // One pair of matching quotes is stripped: "'a'" gives a, while "\"a'" keeps both quotes
        // and a lone quote is too short to strip.
        if ((first == u'"' || first == u'\'') && v.back() == first)
            v = v.mid(1, v.size() - 2);
    }
    // The length cap applies after trimming and quote removal.
    if (v.size() > IniFile::MaxValueLength)
        v = v.left(IniFile::MaxValueLength);
    return v.toString();
}

// The lower case of one UTF-16 unit of a name, or -1 beyond ASCII, where
// whole names are lower-cased instead (a surrogate pair is one letter).
int asciiLower(char16_t c)
{
    if (c >= 0x80)
        return -1;
    return c >= u'A' && c <= u'Z' ? c + 0x20 : c;
}

} // namespace

bool operator==(const IniFile::Name &a, const IniFile::Name &b) noexcept
{
    const qsizetype n = a.text.size();
    // Lengths differ: two all-ASCII names can then never be equal; otherwise the whole names are
    // lower-cased and compared.
    if (n != b.text.size()) {
        // Lower-casing keeps the length of ASCII names, though not always of others.
        auto ascii = [](const QString &s) {
            for (const QChar c : s) {
                if (c.unicode() >= 0x80)
                    return false;
            }
            return true;
        };
        return !(ascii(a.text) && ascii(b.text)) && a.text.toLower() == b.text.toLower();
    }
    const char16_t *x = reinterpret_cast<const char16_t *>(a.text.constData());
    const char16_t *y = reinterpret_cast<const char16_t *>(b.text.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const int lx = asciiLower(x[i]), ly = asciiLower(y[i]);
        // Once either side has a non-ASCII unit, the whole names are compared lower-cased, as in
        // the unequal-length case.
        if (lx < 0 || ly < 0)
            return a.text.toLower() == b.text.toLower();
        if (lx != ly)
            return false;
    }
    return true;
}

size_t qHash(const IniFile::Name &name, size_t seed) noexcept
{
    // FNV-1a over the lower-cased units, so that equal names hash alike
    // whether they were lower-cased unit by unit or as a whole.
    auto hashUnits = [seed](const char16_t *units, qsizetype n, bool ascii) {
        // FNV-1a offset basis mixed with the seed, then the FNV-1a 64-bit prime per unit.
        quint64 h = 14695981039346656037ULL ^ seed;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = ascii ? char16_t(asciiLower(units[i])) : units[i];
            h = (h ^ c) * 1099511628211ULL;
        }
        return size_t(h);
    };
    const char16_t *units = reinterpret_cast<const char16_t *>(name.text.constData());
    const qsizetype n = name.text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Any non-ASCII unit switches to hashing the whole lower-cased name, matching what
        // operator== compares; for ASCII, per-unit lowering equals toLower, so equal names hash
        // alike either way.
        if (units[i] >= 0x80) {
            const QString lower = name.text.toLower();
            return hashUnits(reinterpret_cast<const char16_t *>(lower.constData()), lower.size(), false);
        }
    }
    return hashUnits(units, n, true);
}

bool IniFile::load(const QString &path)
{
    // State is reset first, so a failed read leaves an empty, not-loaded file with m_error set.
    m_path = path;
    m_sections.clear();
    m_sectionIndex.clear();
    m_loaded = false;
    const BoundedFile file = BoundedFile::read(path, BoundedFile::AlbumTextLimit);
    if (!file.isRead()) {
        m_error = file.errorString();
        return false;
    }
    parse(file.data());
    return true;
}

void IniFile::parse(const QByteArray &bytes)
{
    parseText(AlbumText::decode(bytes));
}

void IniFile::parseText(const QString &text)
{
    m_sections.clear();
    m_sectionIndex.clear();
    m_loaded = true;
    m_error.clear();

    Section *current = nullptr; // null before the first section and inside a repeated one
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype end = pos;
        // A line ends at CR or LF; "\r\n" is consumed as one break, and a lone CR also ends a
        // line.
        while (end < n && text.at(end) != u'\n' && text.at(end) != u'\r')
            ++end;
        const QStringView line = trimmed(QStringView(text).mid(pos, end - pos));
        pos = end;
        if (pos < n && text.at(pos) == u'\r')
            ++pos;
        if (pos < n && text.at(pos) == u'\n')
            ++pos;

        if (line.isEmpty())
            continue;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            // Without ']' the rest of the line is the name: "[Page" gives "Page"; text after ']'
            // is ignored, and "[]" gives an empty name.
            const QString name = trimmed(line.mid(1, close < 0 ? -1 : close - 1)).toString();
            const Name folded{name};
            // Names match ignoring case; keys of a later "[page]" after "[Page]" are dropped, so
            // the first section wins.
            if (m_sectionIndex.contains(folded)) {
                current = nullptr; // a repeated section is never searched
            } else {
                m_sectionIndex.insert(folded, m_sections.size());
                m_sections.append(Section{name, {}, {}});
                // current is reassigned after every append to m_sections, so a reallocation never
                // leaves it pointing at a moved section.
                current = &m_sections.last();
            }
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // Lines without '=' or starting with '=' are skipped; a line like ";x=y" still yields the
        // key ";x".
        if (eq <= 0)
            continue;
        const QString key = trimmed(line.left(eq)).toString();
        if (key.isEmpty())
            continue;
        const Name folded{key};
        // The first occurrence of a key wins; later duplicates are ignored.
        if (current->index.contains(folded))
            continue;
        current->index.insert(folded, current->entries.size());
        // The value is everything after the first '=', so "a=b=c" stores "b=c" under "a".
        current->entries.append(Entry{key, cleanValue(line.mid(eq + 1))});
    }
}

const IniFile::Section *IniFile::findSection(const QString &section) const
{
    const auto it = m_sectionIndex.constFind(Name{section});
    // The index holds positions rather than pointers, so it stays right as m_sections grows.
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections.at(*it);
}

const IniFile::Entry *IniFile::findEntry(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return nullptr;
    const auto it = s->index.constFind(Name{key});
    return it == s->index.constEnd() ? nullptr : &s->entries.at(*it);
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return findEntry(section, key) != nullptr;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Entry *e = findEntry(section, key);
    return e ? e->value : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Entry *e = findEntry(section, key);
    // A missing key gives the default without parsing; a present value goes to ProfileValue::toInt
    // along with the default.
    return e ? ProfileValue::toInt(e->value, defaultValue) : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    const Entry *e = findEntry(section, key);
    return e ? ProfileValue::toBool(e->value, defaultValue) : defaultValue;
}

VclColor IniFile::readColor(const QString &section, const QString &key, VclColor defaultValue) const
{
    const Entry *e = findEntry(section, key);
    return e ? VclColor::fromText(e->value, defaultValue) : defaultValue;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    // Names come in order of first appearance, with their letter case as written.
    names.reserve(m_sections.size());
    for (const Section &s : m_sections)
        names.append(s.name);
    return names;
}

QVector<IniFile::Entry> IniFile::entries(const QString &section) const
{
    const Section *s = findSection(section);
    // A copy of the entries in file order; an unknown section gives an empty list.
    return s ? s->entries : QVector<Entry>{};
}
