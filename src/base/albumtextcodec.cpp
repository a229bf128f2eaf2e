// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/albumtextcodec.h"

#include "base/boundedfile.h"

#include <QStringDecoder>

namespace AlbumText {

namespace {

// Code points for bytes 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool isValidUtf8(const QByteArray &bytes)
{
    // Decodes only to learn whether an error occurs; the decoded text itself is discarded.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

QString fromWindows1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Only bytes 0x80..0x9F go through the table, indexed by b - 0x80, and a zero entry
        // becomes U+FFFD; every other byte maps to the code point of the same value.
        if (b >= 0x80 && b < 0xA0) {
            const char16_t cp = Cp1252High[b - 0x80];
            out.append(QChar(cp ? cp : char16_t(0xFFFD)));
        } else {
            out.append(QChar(char16_t(b)));
        }
    }
    return out;
}

QString decode(const QByteArray &bytes)
{
    // Marks are tested UTF-8 first, then UTF-16 LE and BE, and each mark is stripped so that it
    // never shows as the first character.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringDecoder::Utf16LE);
        return d.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringDecoder::Utf16BE);
        return d.decode(bytes.mid(2));
    }
    // Plain ASCII is the common case and valid in both encodings.
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    // Windows-1252 gives every byte a character, so decode never fails; any bytes that are not
    // valid UTF-8 land here.
    return fromWindows1252(bytes);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || c == u'\r') {
            lines.append(text.mid(start, i - start));
            // CR LF ends one line, not two: "a\r\nb" gives two lines, while "a\r\rb" gives three
            // with an empty middle one.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // After a final break start equals n, so "a\n" gives one line and empty text gives an empty
    // list.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool readLines(const QString &path, QStringList *lines, QString *errorText)
{
    const BoundedFile file = BoundedFile::read(path, BoundedFile::AlbumTextLimit);
    if (!file.isRead()) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    *lines = splitLines(decode(file.data()));
    return true;
}

} // namespace AlbumText
