// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>
#include <optional>

#include "sharing/imagefilesaver.h"
#include "sharing/mailattachmentfolder.h"
#include "sharing/mailsender.h"
#include "sharing/wallpapersetter.h"

class ImageService;
class MessageService;
class QImage;
class QTextCursor;
class QTextDocument;
class QWidget;

/**
 * The sharing commands of the window: e-mail the album, a page or a
 * picture, save a picture, make a picture or a page the wallpaper and copy
 * rich text. The window decides which commands it offers (SharingRules)
 * and calls these with what they need; messages go through the message service.
 */
class SharingActions : public QObject
{
    Q_OBJECT
public:
    /** Asks where to save a copy of @p source; an empty name when the reader cancels. */
    using SaveNameAsker = std::function<QString(const QString &source, SavedImageType &chosen)>;
    /** Asks a JPEG quality starting at @p quality; nothing when cancelled; @p always gets the check box. */
    using JpegQualityAsker = std::function<std::optional<int>(const QString &question, int quality, bool &always)>;

    /**
     * @p dataFolder is the viewer's writable data folder (the wallpaper goes
     * there); @p attachmentParent the folder in which the private e-mail
     * folder is made (the temporary folder when empty).
     */
    SharingActions(CommandRunner &runner, const ImageService &images, MessageService &messages,
                   const QString &dataFolder, const QString &attachmentParent = {}, QObject *parent = nullptr);
    ~SharingActions() override;

    void setMessageService(MessageService &messages);
    /** The window the dialogs belong to. */
    void setDialogParent(QWidget *parent) { m_dialogParent = parent; }
    /** The desktop whose wallpaper is set; the running one unless set. */
    void setDesktop(WallpaperDesktop desktop) { m_desktop = desktop; }
    /** The screen size a wallpaper picture is fitted into; the primary screen's unless set. */
    void setScreenSize(const QSize &size) { m_screenSize = size; }
    void setSaveNameAsker(SaveNameAsker asker) { m_askSaveName = std::move(asker); }
    void setJpegQualityAsker(JpegQualityAsker asker) { m_askJpegQuality = std::move(asker); }

    /** The reader's JPEG settings (DefaultJPEGQuality, AlwaysUseDefaultJPEG). */
    void setJpegSettings(int defaultQuality, bool alwaysUseDefault);
    int defaultJpegQuality() const { return m_defaultJpegQuality; }
    bool alwaysUseDefaultJpeg() const { return m_alwaysUseDefaultJpeg; }

    MailAttachmentFolder &attachmentFolder() { return m_attachments; }
    WallpaperSetter &wallpaper() { return m_wallpaper; }

    /** The quality for a JPEG file: the default without asking, or the reader's answer; nothing when cancelled (displayJPEGcompression). */
    std::optional<int> jpegQuality(const QString &question);

public Q_SLOTS:
    /** "E-mail Album...": the package the album was opened from (actEmailAlbumExecute). */
    bool emailAlbum(const QString &albumName, const QString &packageFile);
    /** "E-mail Current Page...": @p pageImage written as JPEG into the private folder and attached (mkEmailPageClick). */
    bool emailPage(const QString &albumName, const QString &pageName, const QImage &pageImage);
    /** "E-mail Image..." (subject the file name) and the image window's "Email Image" (the full path) (pukEmailImageClick). */
    bool emailImage(const QString &imageFile, bool fullPathSubject = false);
    /** The image index's "E-mail": the files attached to one message, subject the file name or "N files". */
    bool emailImages(const QStringList &imageFiles);
    /** "Save Image...": asks the name and type, then copies or converts (SaveImageToFile). */
    bool saveImage(const QString &sourceFile);
    /** "Set Image as Wallpaper": the picture fitted into the screen (Stretched1Click). */
    bool setImageWallpaper(const QString &imageFile, WallpaperStyle style);
    /** "Set Page as Wallpaper": the picture of the page (Stretched2Click). */
    bool setPageWallpaper(const QImage &pageImage, WallpaperStyle style);
    /** "Copy Text to Clipboard" (pukCopyTextClick). */
    void copyText(const QTextDocument &document, const QTextCursor *selection = nullptr);

Q_SIGNALS:
    /** The reader changed the JPEG settings in the quality question; they belong in the settings. */
    void jpegSettingsChanged(int defaultQuality, bool alwaysUseDefault);

private:
    QString askSaveName(const QString &source, SavedImageType &chosen);
    /** @p file, or a copy under a plain name when its path could confuse a mail composer. */
    QString mailableAttachment(const QString &file);
    std::optional<int> askJpegQuality(const QString &question, int quality, bool &always);
    QSize screenSize() const;

    const ImageService &m_images;
    MessageService *m_messages;
    MailSender m_mail;
    MailAttachmentFolder m_attachments;
    WallpaperSetter m_wallpaper;
    std::optional<WallpaperDesktop> m_desktop;
    QSize m_screenSize;
    QPointer<QWidget> m_dialogParent;
    SaveNameAsker m_askSaveName;
    JpegQualityAsker m_askJpegQuality;
    int m_defaultJpegQuality = 85;
    bool m_alwaysUseDefaultJpeg = true;
};
