// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/** A new e-mail for the reader's mail program: no recipient, a subject, a body and attached files. */
struct MailMessage {
    QString subject;
    QString body;
    QStringList attachments;

    /** The album package attached, with the text telling how to view it (actEmailAlbumExecute). */
    static MailMessage forAlbum(const QString &albumName, const QString &packageFile);
    /** The picture of a page, @p pageName being "Cover Page", "Page 3", … (mkEmailPageClick). */
    static MailMessage forPage(const QString &albumName, const QString &pageName, const QString &pageImageFile);
    /**
     * A picture file: the subject is its name without folder, or its full path
     * as the image window sends it (pukEmailImageClick).
     */
    static MailMessage forImage(const QString &imageFile, bool fullPathSubject);

    /** The body of the album e-mail (GetSendAlbumBody). */
    static QString albumBody(bool selfExtracting);

    /** Where the free viewer can be downloaded, named in the body of an e-mailed ".alb" package. */
    static QString viewerDownloadAddress();
    /** Where readers learn to make albums of their own, named in every album e-mail. */
    static QString albumMakerAddress();

    friend bool operator==(const MailMessage &, const MailMessage &) = default;
};
