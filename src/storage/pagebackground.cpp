// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/pagebackground.h"

#include <QFileInfo>

#include "storage/inifile.h"

void initPageBackground(PageBackground &record)
{
    // The default member initialisers supply the reset values.
    record = PageBackground{};
}

PageBackground readPageBackground(const IniFile &ini, const QString &section, VclColor defaultColor,
                                       const QString &fallbackKey, const QString &fallbackSection)
{
    PageBackground bg;
    bg.fileName = ini.readString(section, QStringLiteral("BackgroundFile"));
    bg.color2 = ini.readColor(section, QStringLiteral("BackgroundColor2"), defaultColor);
    bg.color1 = ini.readColor(section, QStringLiteral("BackgroundColor1"), defaultColor);
    // NotSet as the default tells a missing style from a stored one; the colours and file read
    // above are kept whatever the style turns out to be.
    bg.style = ini.readInteger(section, QStringLiteral("BackgroundStyle"), int(PageBackground::Style::NotSet));
    // A stored style, even -9, or an empty fallback key returns the record exactly as read.
    if (bg.style != int(PageBackground::Style::NotSet) || fallbackKey.isEmpty())
        return bg;

    // The older key is read from fallbackSection, not from section.
    const QString old = ini.readString(fallbackSection, fallbackKey);
    if (old.isEmpty()) {
        bg.style = int(PageBackground::Style::UseAlbumDefault);
    } else if (old.startsWith(u'$')
               || (old.startsWith(QLatin1String("cl"), Qt::CaseInsensitive) && QFileInfo(old).suffix().isEmpty())) {
        // Values starting with "$", or with "cl" and no file suffix, are colours: "clRed" is a
        // colour, while "clouds.bmp" has a suffix and is a texture.
        bg.style = int(PageBackground::Style::SolidColor);
        bg.color1 = VclColor::fromText(old, defaultColor);
    } else {
        // Any other value is the texture file and replaces what BackgroundFile gave.
        bg.style = int(PageBackground::Style::TextureFile);
        bg.fileName = old;
    }
    return bg;
}
