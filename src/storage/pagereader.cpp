// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/pagereader.h"

#include <algorithm>
#include <limits>

#include <QFileInfo>

#include "base/profilevalue.h"
#include "storage/inifile.h"

namespace {

// The section holding the page-wide keys.
const QString PageInfoSection = QStringLiteral("PageInfo");

// The n of "Item_n" written the way the editor writes it (no sign, no leading zero); 0 otherwise.
int itemNumberOf(const QString &sectionName)
{
    static const QLatin1String ItemPrefix("Item_");
    // The prefix matches in any letter case but the digits only as written: "item_12" gives 12,
    // while "Item_012", "Item_+3" and "Item_" give 0.
    if (!sectionName.startsWith(ItemPrefix, Qt::CaseInsensitive))
        return 0;
    const QStringView digits = QStringView(sectionName).mid(ItemPrefix.size());
    // Allowing at most ten digits keeps the qint64 sum from overflowing; values past the int
    // range, such as 9999999999, still give 0.
    if (digits.isEmpty() || digits.size() > 10 || digits.front() == u'0')
        return 0;
    qint64 n = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n <= std::numeric_limits<int>::max() ? int(n) : 0;
}

std::optional<int> readOptionalInt(const IniFile &ini, const QString &section, const QString &key)
{
    // A missing key reaches parseInt as an empty string.
    return ProfileValue::parseInt(ini.readString(section, key));
}

// "C:\..." or "\\server\...": a folder of the machine the album was made on, found by its last part.
bool isWindowsAbsolutePath(const QString &path)
{
    // A drive letter, a colon and either slash, as in "D:/Photos"; the literal "\\\\" is two
    // backslashes, the start of a network path.
    const bool drive = path.size() >= 3 && path.at(0).isLetter() && path.at(1) == u':'
        && (path.at(2) == u'\\' || path.at(2) == u'/');
    return drive || path.startsWith(QLatin1String("\\\\"));
}

} // namespace

PageReader::PageReader(const PageReadContext &context)
    : m_context(context)
{
}

QString PageReader::sectionTitle(int item)
{
    // Builds the same "Item_n" spelling that itemNumberOf accepts.
    return QLatin1String("Item_") + QString::number(item);
}

QList<int> PageReader::itemNumbers(const IniFile &ini, int itemCount)
{
    // Walking the sections that exist instead of probing 1 … n keeps a huge Items value cheap.
    QList<int> numbers;
    // IniFile keeps only the first of any sections whose names differ just in letter case, and
    // leading zeros are refused, so each number appears at most once.
    const QStringList names = ini.sectionNames();
    for (const QString &name : names) {
        const int n = itemNumberOf(name);
        // Numbers above Items are ignored: with Items = 3, an "Item_4" section is never read.
        if (n >= 1 && n <= itemCount)
            numbers.append(n);
    }
    // Sorting puts the list in stacking order, bottom first, whatever order the sections have in
    // the file.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

PageReadResult PageReader::readFile(const QString &path) const
{
    PageReadResult result;
    // A missing path or a folder gives NotFound before anything is read.
    if (!QFileInfo(path).isFile()) {
        result.status = PageReadResult::Status::NotFound;
        result.errorString = QLatin1String("The page file, ") + path + QLatin1String(", cannot be found!");
        return result;
    }
    IniFile ini;
    // A load failure gives Unreadable and no page.
    if (!ini.load(path)) {
        result.status = PageReadResult::Status::Unreadable;
        result.errorString = QStringLiteral(
            "An error was encoutered while trying to open this page.  The index file may be missing or corrupt!");
        return result;
    }
    result.page = read(ini);
    return result;
}

PageRecord PageReader::read(const IniFile &ini) const
{
    PageRecord page;
    page.settings = readSettings(ini);
    // Settings are always read; objects are read only when the context asks for them.
    if (!m_context.readObjects)
        return page;
    // The design size, worked out from the stored one and the page metrics, is handed to every
    // object for font scaling.
    const QSize designSize = page.settings.effectiveDesignSize(m_context.metrics.totalSize());
    const QList<int> numbers = itemNumbers(ini, page.settings.items);
    page.objects.reserve(numbers.size());
    for (const int n : numbers) {
        // An object of unknown kind does not stop the read; its number goes to skippedItems, in
        // the same sorted order.
        if (std::optional<ObjectRecord> object = readObject(ini, n, designSize))
            page.objects.append(std::move(*object));
        else
            page.skippedItems.append(n);
    }
    return page;
}

PageSettings PageReader::readSettings(const IniFile &ini) const
{
    PageSettings s;
    const auto designWidth = readOptionalInt(ini, PageInfoSection, QStringLiteral("PageDesignWidth"));
    const auto designHeight = readOptionalInt(ini, PageInfoSection, QStringLiteral("PageDesignHeight"));
    // A design size is set only when both keys give numbers.
    if (designWidth && designHeight)
        s.designSize = QSize(*designWidth, *designHeight);
    // The background comes from "Page_Style", falling back to the older PagePageFile key of
    // PageInfo, with the album background's first colour as the default.
    s.background = readPageBackground(ini, QStringLiteral("Page_Style"), m_context.albumPageBackground.color1,
                                      QStringLiteral("PagePageFile"), PageInfoSection);
    s.autoCreated = ini.readBool(PageInfoSection, QStringLiteral("PageAutoCreated"), false);
    s.delay = ini.readInteger(PageInfoSection, QStringLiteral("PageDelay"), 0);
    s.transition = ini.readInteger(PageInfoSection, QStringLiteral("PageTransition"), -1);
    s.showPageNumber = ini.readBool(PageInfoSection, QStringLiteral("PageShowPageNumber"), true);
    // When the Items key is missing, sections Item_1 to Item_200 are allowed.
    s.items = ini.readInteger(PageInfoSection, QStringLiteral("Items"), 200);
    return s;
}

std::optional<ObjectRecord> PageReader::readObject(const IniFile &ini, int item, const QSize &designSize) const
{
    const QString section = sectionTitle(item);
    // A missing ItemType reads as "ERR", which matches no spelling and so gives Unknown; passing
    // true makes "Text" rich text, as page files store it.
    const ObjectKind kind = itemTypeToKind(ini.readString(section, QStringLiteral("ItemType"), QStringLiteral("ERR")), true);
    if (!isKnownKind(kind))
        return std::nullopt;

    ObjectRecord o;
    o.item = item;
    o.kind = kind;
    o.border = readBorderRecord(ini, section, m_context.defaultBorder);
    o.shadow = readShadowRecord(ini, section, m_context.defaultShadow);
    o.caption = ini.readString(section, QStringLiteral("Caption"));
    o.caption2 = ini.readString(section, QStringLiteral("Caption2"));
    o.rect = readRect(ini, section);
    // Emptiness is judged from the stored text, apart from the rectangle read above.
    o.storedWidthEmpty = isEmptyPageValue(m_context.metrics, ini.readString(section, QStringLiteral("Width")), true);
    o.storedHeightEmpty = isEmptyPageValue(m_context.metrics, ini.readString(section, QStringLiteral("Height")), false);
    o.horzPos = ini.readInteger(section, QStringLiteral("HorzPos"), 0);
    o.vertPos = ini.readInteger(section, QStringLiteral("VertPos"), 0);
    o.groupId = ini.readInteger(section, QStringLiteral("GroupID"), 0);
    o.vertical = ini.readInteger(section, QStringLiteral("Vertical"), 0);
    o.horizontal = ini.readInteger(section, QStringLiteral("Horizontal"), 0);

    TextStyleScaling scaling{true, m_context.proportionalFonts, m_context.metrics.totalSize(), designSize,
                             kind != ObjectKind::Shape};
    // A contents list keeps its stored main font size; an index scales like everything else.
    scaling.scale = kind != ObjectKind::Contents;
    // The main style scales unless the object is a contents list.
    o.style = readTextStyle(ini, section, QString(), scaling);
    // Resetting the flag makes the "Second_" style always scale, contents lists included.
    scaling.scale = true;
    o.style2 = readTextStyle(ini, section, QStringLiteral("Second_"), scaling);

    o.autostart = ini.readBool(section, QStringLiteral("Autostart"), false);
    // A picture's shadow is switched off by a zero offset whatever Autostart says.
    if (kind == ObjectKind::Image && ini.readInteger(section, QStringLiteral("ImageShadowOffset"), o.shadow.offset) < 1)
        o.autostart = false;
    // The keys bOption1 … bOption5 fill options[0] … options[4].
    for (int i = 0; i < 5; ++i)
        o.options[i] = ini.readBool(section, QLatin1String("bOption") + QString::number(i + 1), false);
    o.displayAngle = ini.readInteger(section, QStringLiteral("DisplayAngle"), 0);
    // Pictures default to opaque, every other kind to transparent.
    o.transparent = ini.readBool(section, QStringLiteral("Transparent"), kind != ObjectKind::Image);
    // File names need the kind and autostart set above, and the link needs the styles, so these
    // two calls stay last.
    readFileNames(ini, section, o);
    o.link = readLink(ini, section, o);
    return o;
}

QRect PageReader::readRect(const IniFile &ini, const QString &section) const
{
    const PageMetrics &m = m_context.metrics;
    // 10 is the default for a missing Left or Top.
    const int left = pageValueToPixels(m, ini.readString(section, QStringLiteral("Left")), true, 10);
    const int top = pageValueToPixels(m, ini.readString(section, QStringLiteral("Top")), false, 10);
    // 90 % of the page, truncated; integer arithmetic avoids 0.9 × W landing just below a whole number.
    const int width = pageValueToPixels(m, ini.readString(section, QStringLiteral("Width")), true,
                                        int(qint64(m.totalWidth) * 9 / 10));
    // As with the width, the default is 90 % of the page height in whole pixels: a height of 1001
    // gives 9009 / 10 = 900.
    const int height = pageValueToPixels(m, ini.readString(section, QStringLiteral("Height")), false,
                                         int(qint64(m.height) * 9 / 10));
    // The left edge moves right by the binding strip: Left 50 with a 30-pixel strip gives x = 80.
    return QRect(left + m.leftBorderWidth, top, width, height);
}

void PageReader::readFileNames(const IniFile &ini, const QString &section, ObjectRecord &o) const
{
    const QString fileName = ini.readString(section, QStringLiteral("FileName"));
    const QString related = ini.readString(section, QStringLiteral("RelatedFileName"));
    // The kind decides which reference kind a FileName is resolved as.
    switch (o.kind) {
    case ObjectKind::Button:
        break; // a button's FileName only feeds the link of older pages
    case ObjectKind::Html:
        // A live page is an address, taken exactly as written.
        o.fileName = o.autostart ? fileName : resolve(ReferenceKind::HtmlAddress, fileName);
        break;
    case ObjectKind::ClipArt:
        o.fileName = resolve(ReferenceKind::ClipArt, fileName);
        break;
    default:
        o.fileName = resolve(ReferenceKind::Media, fileName);
        break;
    }
    // Pictures keep RelatedFileName unresolved, together with the stored name of the converted
    // copy.
    if (o.kind == ObjectKind::Image) {
        o.relatedFileName = related; // the photo-corner style name, not a file
        o.convFileName = ini.readString(section, QStringLiteral("ConvFileName"));
    } else if (o.kind == ObjectKind::ImageIndex && !isWindowsAbsolutePath(related)) {
        // A folder relative to the album, or under the album's drive ("%"): placed when the index is filled.
        o.relatedFileName = related;
    } else {
        // Other kinds, and image indexes whose related folder is a Windows absolute path, resolve
        // it as a media file.
        o.relatedFileName = resolve(ReferenceKind::Media, related);
    }
}

AlbumLink PageReader::readLink(const IniFile &ini, const QString &section, const ObjectRecord &o) const
{
    AlbumLink link;
    // Stored link keys win over everything below.
    if (readStoredLink(ini, section, &link))
        return link;
    // Older pages had no link keys; the link is rebuilt from the object.
    switch (o.kind) {
    case ObjectKind::Button:
        // A button keeps its link type in the main style's shadowDepth and its page in that
        // style's angle; FileName is the related file.
        return makeLink(AlbumLink::Type(o.style.shadowDepth), ini.readString(section, QStringLiteral("FileName")), o.style.angle);
    case ObjectKind::Label:
    case ObjectKind::Link:
        // Labels and links parse their FileName text as a link description.
        return parseLinkText(ini.readString(section, QStringLiteral("FileName")));
    case ObjectKind::Image:
        // Pictures without stored link keys show their own image.
        return makeLink(AlbumLink::Type::ShowOwnImage, {}, 0);
    default:
        return AlbumLink{};
    }
}

QString PageReader::pictureFile(const ObjectRecord &picture) const
{
    // The converted copy is used only when, once resolved, it names an existing file; otherwise
    // the picture's own file name is returned.
    if (!picture.convFileName.isEmpty()) {
        const QString converted = resolve(ReferenceKind::Media, picture.convFileName);
        if (QFileInfo(converted).isFile())
            return converted;
    }
    return picture.fileName;
}

QString PageReader::resolve(ReferenceKind kind, const QString &name) const
{
    // With resolving off, names pass through unchanged.
    return m_context.resolveFileNames ? m_context.resolver.checkedPathFileName(kind, name) : name;
}
