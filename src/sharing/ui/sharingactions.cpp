// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/ui/sharingactions.h"

#include "base/messageservice.h"
#include "imaging/imagesaver.h"
#include "imaging/imageservice.h"
#include "sharing/textclipboard.h"
#include "sharing/ui/jpegqualitydialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace {

/** Shows the hourglass for the life of the guard, so no failure leaves it on. */
class WaitCursor
{
public:
    // Qt keeps override cursors on a stack. Each guard pushes one entry and its destructor pops
    // it, so nested guards balance and an early return still restores the cursor.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted because a copy's destructor would pop the cursor a second time.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The page picture sent by e-mail always uses this quality. The reader's JPEG settings are not
// consulted on that path.
constexpr int PageMailQuality = 95;

} // namespace

// m_messages is a pointer, unlike m_images, so that setMessageService can replace it later.
SharingActions::SharingActions(CommandRunner &runner, const ImageService &images, MessageService &messages,
                               const QString &dataFolder, const QString &attachmentParent, QObject *parent)
    : QObject(parent)
    , m_images(images)
    , m_messages(&messages)
    , m_mail(runner, messages)
    , m_attachments(attachmentParent)
    , m_wallpaper(runner, dataFolder)
{
}

SharingActions::~SharingActions() = default;

void SharingActions::setMessageService(MessageService &messages)
{
    // The actions' own warnings and the mail sender's warnings are redirected together, so both
    // reach the same service.
    m_messages = &messages;
    m_mail.setMessageService(messages);
}

void SharingActions::setJpegSettings(int defaultQuality, bool alwaysUseDefault)
{
    // The quality is clamped to 1..100: a stored 0 becomes 1 and 250 becomes 100.
    m_defaultJpegQuality = qBound(1, defaultQuality, 100);
    m_alwaysUseDefaultJpeg = alwaysUseDefault;
}

bool SharingActions::emailAlbum(const QString &albumName, const QString &packageFile)
{
    // An album opened from no package has nothing to attach, so the command fails without a
    // message.
    if (packageFile.isEmpty())
        return false;
    const QString attachment = mailableAttachment(packageFile);
    // The composer is started only when an attachment exists. mailableAttachment has already
    // warned when it could not prepare one.
    return !attachment.isEmpty() && m_mail.send(MailMessage::forAlbum(albumName, attachment));
}

bool SharingActions::emailPage(const QString &albumName, const QString &pageName, const QImage &pageImage)
{
    // freeFileName gives an empty name when no temporary folder can be made. The check below
    // reports that case instead of saving.
    const QString file = m_attachments.freeFileName(MailAttachmentFolder::plainName(pageName), QStringLiteral("jpg"));
    ImageSaver saver;
    ImageSaveOptions options;
    options.jpegQuality = PageMailQuality;
    options.forceJpeg = true;
    // The empty name is tested first so save is never called with an empty path. The message then
    // names whichever reason applies.
    if (file.isEmpty() || !saver.save(pageImage, file, options)) {
        m_messages->warning(QStringLiteral("The picture of the page could not be made for the e-mail: ")
                            + (file.isEmpty() ? QStringLiteral("no temporary folder could be made.") : saver.errorString()));
        return false;
    }
    // The file stays until the viewer exits: the mail program may read it long after its composer opened.
    return m_mail.send(MailMessage::forPage(albumName, pageName, file));
}

bool SharingActions::emailImage(const QString &imageFile, bool fullPathSubject)
{
    const QString attachment = mailableAttachment(imageFile);
    if (attachment.isEmpty())
        return false;
    // The message is built from the reader's path, even when a renamed copy is the attachment.
    MailMessage message = MailMessage::forImage(imageFile, fullPathSubject);
    message.attachments = {attachment};
    return m_mail.send(message);
}

bool SharingActions::emailImages(const QStringList &imageFiles)
{
    // A single file goes through emailImage so its subject is the file name rather than "1 files".
    if (imageFiles.size() == 1)
        return emailImage(imageFiles.first());
    if (imageFiles.isEmpty())
        return false;
    MailMessage message;
    // Three files, for example, give the subject "3 files".
    message.subject = QString::number(imageFiles.size()) + QStringLiteral(" files");
    for (const QString &file : imageFiles) {
        const QString attachment = mailableAttachment(file);
        // Any file that cannot be prepared stops the whole message, so no partial mail is sent.
        if (attachment.isEmpty())
            return false;
        message.attachments.append(attachment);
    }
    return m_mail.send(message);
}

QString SharingActions::mailableAttachment(const QString &file)
{
    // A missing file gets the mail sender's own message.
    if (!QFileInfo(file).isFile())
        return file;
    const QString attachment = m_attachments.mailableFile(file);
    if (attachment.isEmpty())
        m_messages->warning(QStringLiteral("The file, ") + file
                            + QStringLiteral(", could not be prepared for the e-mail."));
    return attachment;
}

std::optional<int> SharingActions::jpegQuality(const QString &question)
{
    // With the box ticked, no question is asked and the stored default is used until
    // setJpegSettings clears it.
    if (m_alwaysUseDefaultJpeg)
        return m_defaultJpegQuality;
    bool always = false;
    const std::optional<int> answer = askJpegQuality(question, m_defaultJpegQuality, always);
    if (!answer)
        return std::nullopt;
    // The answer is clamped as in setJpegSettings, so an asker's 0 is stored and returned as 1.
    m_defaultJpegQuality = qBound(1, *answer, 100);
    m_alwaysUseDefaultJpeg = always;
    // The signal is emitted only after an accepted answer, so cancelling leaves the saved settings
    // untouched.
    Q_EMIT jpegSettingsChanged(m_defaultJpegQuality, m_alwaysUseDefaultJpeg);
    return m_defaultJpegQuality;
}

bool SharingActions::saveImage(const QString &sourceFile)
{
    // JPEG stays the type whenever the asker does not change chosen.
    SavedImageType chosen = SavedImageType::Jpeg;
    const QString target = ImageFileSaver::withSuffix(askSaveName(sourceFile, chosen), chosen);
    if (target.isEmpty())
        return false;
    int quality = 0;
    // The question is asked only when the target needs a JPEG quality. Otherwise quality stays 0
    // and is passed to save as it is.
    if (ImageFileSaver::needsJpegQuality(sourceFile, target)) {
        const std::optional<int> answer = jpegQuality(QStringLiteral("Please choose your JPEG compression setting"));
        if (!answer)
            return false;
        quality = *answer;
    }
    ImageFileSaver saver(m_images);
    bool saved = false;
    {
        // The guard's scope ends before the warning below, so the message box never appears under
        // the hourglass.
        const WaitCursor wait;
        saved = saver.save(sourceFile, target, chosen, quality);
    }
    if (!saved)
        m_messages->warning(saver.errorString());
    return saved;
}

bool SharingActions::setImageWallpaper(const QString &imageFile, WallpaperStyle style)
{
    QString error;
    bool done = false;
    {
        const WaitCursor wait;
        const QSize screen = screenSize();
        QImage image;
        // Only a picture still larger than the screen in either dimension is shrunk. For example,
        // 3000x1000 on a 1920x1080 screen is too wide and is shrunk. Smaller pictures are not
        // enlarged.
        if (m_images.loadImage(image, imageFile, screen.height(), screen.width(), &error)) {
            if (image.width() > screen.width() || image.height() > screen.height())
                m_images.shrinkBitmapToFit(image, screen.width(), screen.height(), ResampleQuality::High, false);
            // A desktop set with setDesktop wins. Otherwise the environment is read again on each
            // call.
            done = m_wallpaper.setWallpaper(image, style, m_desktop.value_or(WallpaperSetter::runningDesktop()),
                                            &error);
        }
    }
    if (!done) {
        // The detailed reason goes only to the log. The reader always gets the one fixed text.
        qWarning("wallpaper: %s", qPrintable(error));
        m_messages->warning(WallpaperSetter::errorText());
    }
    return done;
}

bool SharingActions::setPageWallpaper(const QImage &pageImage, WallpaperStyle style)
{
    QString error;
    bool done = false;
    {
        const WaitCursor wait;
        // A null page image fails without calling the setter. error then stays empty, so the log
        // line carries no detail.
        done = !pageImage.isNull()
            && m_wallpaper.setWallpaper(pageImage, style, m_desktop.value_or(WallpaperSetter::runningDesktop()),
                                        &error);
    }
    if (!done) {
        qWarning("wallpaper: %s", qPrintable(error));
        m_messages->warning(WallpaperSetter::errorText());
    }
    return done;
}

void SharingActions::copyText(const QTextDocument &document, const QTextCursor *selection)
{
    TextClipboard::copy(document, selection);
}

QString SharingActions::askSaveName(const QString &source, SavedImageType &chosen)
{
    // A set asker replaces the dialog entirely, and the dialog parent is then not used.
    if (m_askSaveName)
        return m_askSaveName(source, chosen);
    QFileDialog dialog(m_dialogParent, QStringLiteral("Save Image"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = ImageFileSaver::dialogFilters();
    dialog.setNameFilters(filters);
    // The suggested name drops only the last suffix, so "a.tar.png" is offered as "a.tar".
    dialog.selectFile(QFileInfo(source).completeBaseName());
    // A cancel returns an empty name and leaves chosen as the caller set it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The type is picked by the position of the selected filter in the list from dialogFilters.
    chosen = ImageFileSaver::typeOfFilter(int(filters.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().constFirst();
}

std::optional<int> SharingActions::askJpegQuality(const QString &question, int quality, bool &always)
{
    if (m_askJpegQuality)
        return m_askJpegQuality(question, quality, always);
    JpegQualityDialog dialog(question, quality, m_dialogParent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The check box is read only on acceptance, so a cancel leaves always as the caller
    // initialised it.
    always = dialog.alwaysUseThis();
    return dialog.quality();
}

QSize SharingActions::screenSize() const
{
    // A size set with setScreenSize wins. A default, invalid QSize means the primary screen is
    // used.
    if (m_screenSize.isValid())
        return m_screenSize;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Multiplying by the ratio gives device pixels: 1440x900 at ratio 2 gives 2880x1800. Without a
    // screen, 1024x768 is assumed.
    return screen ? screen->size() * screen->devicePixelRatio() : QSize(1024, 768);
}
