// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/** Rebranding read from "custom.dat" in the application folder. */
struct Branding {
    QString applicationName;
    QString applicationExeName = QStringLiteral("MavoView.exe");
    QString companyName;
    QString companyUrl;
    QString companyEmail;
    bool disableOptions = false;
    bool disableExtraMenu = false;

    /** Reads "custom.dat" from @p applicationFolder when present; defaults otherwise. */
    static Branding read(const QString &applicationFolder);

    /** The start of the window caption: the application name or "Mavo Album", then " - ". */
    QString captionPrefix() const;
};
