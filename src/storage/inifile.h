// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "storage/vclcolor.h"

/**
 * Read-only INI file with the semantics of the Windows profile functions that
 * wrote and read album files: section and key names compare without regard to
 * letter case, the first occurrence of a section or key wins, values are
 * trimmed, one pair of enclosing quotes is removed and a value is cut at
 * 2047 characters. Lines end in CR LF or LF; the text is UTF-8 (with or
 * without BOM) or else Windows-1252.
 *
 * This is the single reader for album, page, shelf and branding files.
 */
class IniFile
{
public:
    static constexpr int MaxValueLength = 2047;

    struct Entry {
        QString key;
        QString value;
    };

    IniFile() = default;
    explicit IniFile(const QString &path) { load(path); }

    /** Loads a file; false (and an empty file) when it is no regular file, larger than 16 MB or cannot be read. */
    bool load(const QString &path);
    /** Parses bytes as if they were the file's contents. */
    void parse(const QByteArray &bytes);
    /** Parses a file's contents already decoded (AlbumText::decode). */
    void parseText(const QString &text);

    bool isLoaded() const { return m_loaded; }
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;

    /** The value, or @p defaultValue when the key is missing (an empty value is returned as empty). */
    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    VclColor readColor(const QString &section, const QString &key, VclColor defaultValue) const;

    /** Section names in file order, first occurrences only. */
    QStringList sectionNames() const;
    /** Keys of a section in file order, first occurrences only. */
    QVector<Entry> entries(const QString &section) const;

private:
    /**
     * A section or key name as the index holds it: hashed and compared as
     * if lower-cased, without making a lower-case copy of every name read.
     */
    struct Name {
        QString text;
    };
    friend bool operator==(const Name &a, const Name &b) noexcept;
    friend size_t qHash(const Name &name, size_t seed) noexcept;
    struct Section {
        QString name;
        QVector<Entry> entries;
        QHash<Name, qsizetype> index; // key -> entry
    };
    const Section *findSection(const QString &section) const;
    const Entry *findEntry(const QString &section, const QString &key) const;

    QString m_path;
    QString m_error;
    bool m_loaded = false;
    QVector<Section> m_sections;
    QHash<Name, qsizetype> m_sectionIndex; // name -> section
};
