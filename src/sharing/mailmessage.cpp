// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/mailmessage.h"

#include <QFileInfo>

QString MailMessage::viewerDownloadAddress()
{
    return QStringLiteral("https://www.branot.com/mavoalbum/viewer.html");
}

QString MailMessage::albumMakerAddress()
{
    return QStringLiteral("https://www.branot.com/mavoalbum/");
}

// Only the non-self-extracting text names the viewer download address; both bodies then end with
// the album-making address after three line breaks.
QString MailMessage::albumBody(bool selfExtracting)
{
    QString body = selfExtracting
        ? QStringLiteral("The attached file is a self-extracting Mavo Album file. Double-click the file to view it.")
        : QStringLiteral("The attached file is in Mavo Album (ALB) format. To view it you will need to download "
                         "the free Mavo Album Viewer from:\n\n")
            + viewerDownloadAddress();
    body += QStringLiteral("\n\n\nFor more information on creating your own Digital Albums, please view:\n\n");
    body += albumMakerAddress();
    return body;
}

MailMessage MailMessage::forAlbum(const QString &albumName, const QString &packageFile)
{
    // The suffix is compared without letter case, so "TRIP.EXE" is self-extracting; any other
    // extension, ".alb" included, gets the download text.
    const bool selfExtracting = QFileInfo(packageFile).suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0;
    return {QStringLiteral("Photo Album: ") + albumName, albumBody(selfExtracting), {packageFile}};
}

MailMessage MailMessage::forPage(const QString &albumName, const QString &pageName, const QString &pageImageFile)
{
    // Example: album "Trip", page "Page 3" gives subject "Photo Album: Trip, Page 3" and body
    // "Page 3 from my album, Trip."
    return {QStringLiteral("Photo Album: ") + albumName + QStringLiteral(", ") + pageName,
            pageName + QStringLiteral(" from my album, ") + albumName + u'.', {pageImageFile}};
}

MailMessage MailMessage::forImage(const QString &imageFile, bool fullPathSubject)
{
    // An image e-mail has an empty body, so MailSender::command leaves out --body.
    return {fullPathSubject ? imageFile : QFileInfo(imageFile).fileName(), QString(), {imageFile}};
}
