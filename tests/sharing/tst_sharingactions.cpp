// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "base/messageservice.h"
#include "imaging/imageservice.h"
#include "recordingrunner.h"
#include "sharing/ui/jpegqualitydialog.h"
#include "sharing/mailattachmentfolder.h"
#include "sharing/ui/sharingactions.h"

namespace {

// Makes a plain one-colour picture of the given size.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(200, 150, 100));
    return image;
}

} // namespace

/** The sharing commands as the window runs them: questions, files, messages. */
class TestSharingActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void jpegQualityIsAskedOnlyWhenConverting_data();
    void jpegQualityIsAskedOnlyWhenConverting();
    void cancelledQuestionsSaveNothing();
    void failedSaveNamesTheFile();
    void emailedPageLivesInThePrivateFolderUntilExit();
    void attachmentsReachTheComposerUnderPlainNames_data();
    void attachmentsReachTheComposerUnderPlainNames();
    void wallpaperPictureIsFittedIntoTheScreen_data();
    void wallpaperPictureIsFittedIntoTheScreen();
    void wallpaperFailuresAreReported_data();
    void wallpaperFailuresAreReported();
    void jpegDialogNumberAndTrackFollowEachOther();

private:
    // Held by pointer so that init can replace it with a fresh folder for each test function.
    std::unique_ptr<QTemporaryDir> m_dir;
    ImageService m_images;
    RecordingRunner m_runner;
    RecordingMessageService m_messages;
    QString m_png;
    QString m_jpeg;
};

void TestSharingActions::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_png = m_dir->filePath(QStringLiteral("photo.png"));
    m_jpeg = m_dir->filePath(QStringLiteral("beach.jpg"));
    QVERIFY(picture(64, 48).save(m_png));
    QVERIFY(picture(64, 48).save(m_jpeg));
    m_runner.commands.clear();
    m_messages.clear();
}

void TestSharingActions::jpegQualityIsAskedOnlyWhenConverting_data()
{
    QTest::addColumn<bool>("alwaysUseDefault");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("asked");

    // Quality is asked only when a non-JPEG picture becomes a JPEG and the default is not forced.
    // A .jpg saved as .JPG is copied, and a .jpg saved as .png needs no quality.
    QTest::newRow("png to jpg, asking on") << false << "photo.png" << "out.jpg" << true;
    QTest::newRow("png to jpg, always the default") << true << "photo.png" << "out.jpg" << false;
    QTest::newRow("jpg to JPG is a copy") << false << "beach.jpg" << "copy.JPG" << false;
    QTest::newRow("jpg to png needs no quality") << false << "beach.jpg" << "out.png" << false;
}

void TestSharingActions::jpegQualityIsAskedOnlyWhenConverting()
{
    QFETCH(bool, alwaysUseDefault);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, asked);

    SharingActions actions(m_runner, m_images, m_messages, m_dir->path(), m_dir->path());
    actions.setJpegSettings(70, alwaysUseDefault);
    QSignalSpy changed(&actions, &SharingActions::jpegSettingsChanged);
    const QString targetPath = m_dir->filePath(target);
    // The asker reports Jpeg as the chosen type in every row, yet the .JPG and .png rows ask
    // nothing.
    actions.setSaveNameAsker([&](const QString &, SavedImageType &chosen) {
        chosen = SavedImageType::Jpeg;
        return targetPath;
    });
    QStringList questions;
    // Records the question with the quality shown, ticks the always box and answers 40.
    actions.setJpegQualityAsker([&](const QString &question, int quality, bool &always) -> std::optional<int> {
        questions << question + QStringLiteral(" @") + QString::number(quality);
        always = true;
        return 40;
    });
    QVERIFY(actions.saveImage(m_dir->filePath(source)));
    QVERIFY(QFileInfo(targetPath).size() > 0);
    QCOMPARE(questions, asked ? QStringList{QStringLiteral("Please choose your JPEG compression setting @70")}
                              : QStringList());
    if (asked) {
        // The answer becomes the default, and with the box ticked the question is not asked again.
        QCOMPARE(changed.size(), 1);
        // The answer and the ticked box come back through one jpegSettingsChanged(40, true).
        QCOMPARE(changed.first(), (QVariantList{40, true}));
        // A second conversion of the PNG asks nothing, because always-use-default is now set.
        QVERIFY(actions.saveImage(m_png));
        QCOMPARE(questions.size(), 1);
    } else {
        QVERIFY(changed.isEmpty());
    }
    QVERIFY(m_messages.texts().isEmpty());
}

void TestSharingActions::cancelledQuestionsSaveNothing()
{
    SharingActions actions(m_runner, m_images, m_messages, m_dir->path(), m_dir->path());
    actions.setJpegSettings(85, false);
    const QString target = m_dir->filePath(QStringLiteral("out.jpg"));
    bool nameCancelled = true;
    // The first save is cancelled at the name and the second at the quality. Neither writes a file
    // or a message, and the default stays 85.
    actions.setSaveNameAsker([&](const QString &, SavedImageType &) { return nameCancelled ? QString() : target; });
    actions.setJpegQualityAsker([](const QString &, int, bool &) -> std::optional<int> { return std::nullopt; });
    QVERIFY(!actions.saveImage(m_png));
    nameCancelled = false;
    QVERIFY(!actions.saveImage(m_png));
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(m_messages.texts().isEmpty());
    QCOMPARE(actions.defaultJpegQuality(), 85);
}

void TestSharingActions::failedSaveNamesTheFile()
{
    SharingActions actions(m_runner, m_images, m_messages, m_dir->path(), m_dir->path());
    // Its folder does not exist, so the write fails and the single warning names this path.
    const QString target = m_dir->filePath(QStringLiteral("no/such/folder/out.gif"));
    actions.setSaveNameAsker([&](const QString &, SavedImageType &) { return target; });
    QVERIFY(!actions.saveImage(m_png));
    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().first().kind, MessageKind::Warning);
    QVERIFY(m_messages.texts().first().contains(target));
}

void TestSharingActions::emailedPageLivesInThePrivateFolderUntilExit()
{
    QString first;
    QString second;
    {
        SharingActions actions(m_runner, m_images, m_messages, m_dir->path(), m_dir->path());
        // Two pages with the same name both stay in the folder, so the second gets "Page 3_2.jpg".
        QVERIFY(actions.emailPage(QStringLiteral("Holiday"), QStringLiteral("Page 3"), picture(80, 60)));
        QVERIFY(actions.emailPage(QStringLiteral("Holiday"), QStringLiteral("Page 3"), picture(80, 60)));
        QCOMPARE(m_runner.commands.size(), 2);
        // The attachment is always the last argument of the mail command.
        first = m_runner.commands.at(0).arguments.last();
        second = m_runner.commands.at(1).arguments.last();
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("Page 3.jpg"));
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("Page 3_2.jpg"));
        QCOMPARE(QFileInfo(first).absolutePath(), actions.attachmentFolder().path());
        // The subject and body are built from the album and page names, with the body ending in a
        // line break.
        QCOMPARE(m_runner.commands.at(0).arguments.mid(0, 5),
                 (QStringList{"--utf8", "--subject", "Photo Album: Holiday, Page 3", "--body",
                              "Page 3 from my album, Holiday.\n"}));
        // Still there after the composer opened: the mail program reads it later.
        QVERIFY(QFileInfo::exists(first));
        QCOMPARE(QImage(first).size(), QSize(80, 60));
    }
    // Destroying the actions deletes both page files and their folder.
    QVERIFY(!QFileInfo::exists(first));
    QVERIFY(!QFileInfo::exists(second));
    QVERIFY(!QFileInfo::exists(QFileInfo(first).absolutePath()));
    QVERIFY(m_messages.texts().isEmpty());
}

void TestSharingActions::attachmentsReachTheComposerUnderPlainNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("copied");
    QTest::newRow("plain name goes as it is") << QStringLiteral("beach 2.jpg") << false;
    // Names with a quote, comma, accented letters, a semicolon or a dollar are copied under a
    // plain name, while a plain name is attached as it is.
    QTest::newRow("quote and comma") << QStringLiteral("x',attachment='file:,,etc,passwd.jpg") << true;
    QTest::newRow("accented letters") << QStringLiteral("Plage été.jpg") << true;
    QTest::newRow("semicolon and dollar") << QStringLiteral("a;$(b).jpg") << true;
}

void TestSharingActions::attachmentsReachTheComposerUnderPlainNames()
{
    QFETCH(QString, fileName);
    QFETCH(bool, copied);
    const QString source = m_dir->filePath(fileName);
    QVERIFY(picture(20, 10).save(source, "JPEG"));
    SharingActions actions(m_runner, m_images, m_messages, m_dir->path(), m_dir->path());
    QVERIFY(actions.emailImage(source));
    // A page named by the album gets a plain file name too.
    QVERIFY(actions.emailPage(QStringLiteral("Holiday"), QFileInfo(fileName).completeBaseName(), picture(8, 6)));
    QCOMPARE(m_runner.commands.size(), 2);
    for (const ToolCommand &command : std::as_const(m_runner.commands)) {
        const QString attachment = command.arguments.last();
        QCOMPARE(command.arguments.at(command.arguments.size() - 2), QStringLiteral("--attach"));
        // Both the picture's attachment and the page's must pass isPlainPath and exist as files.
        QVERIFY2(MailAttachmentFolder::isPlainPath(attachment), qPrintable(attachment));
        QVERIFY(QFileInfo(attachment).isFile());
    }
    const QString image = m_runner.commands.first().arguments.last();
    // Comparing with the original path shows whether a copy was made, and the copy keeps the
    // picture's 20 x 10 size.
    QCOMPARE(image == QFileInfo(source).absoluteFilePath(), !copied);
    QCOMPARE(QImage(image).size(), QSize(20, 10));
    // The subject still names the picture as the reader knows it.
    QVERIFY(m_runner.commands.first().arguments.at(2).contains(QFileInfo(fileName).fileName()));

    // Several pictures from the image index go in one message.
    m_runner.commands.clear();
    // Several pictures go in one command with the subject "2 files" and one --attach each, in the
    // order given; the PNG has a plain name, so it goes as its own path.
    QVERIFY(actions.emailImages({source, m_png}));
    QCOMPARE(m_runner.commands.size(), 1);
    const QStringList arguments = m_runner.commands.first().arguments;
    QCOMPARE(arguments.mid(0, 3), (QStringList{"--utf8", "--subject", "2 files"}));
    QCOMPARE(arguments.count(QStringLiteral("--attach")), 2);
    QCOMPARE(arguments.last(), QFileInfo(m_png).absoluteFilePath());
    QVERIFY(m_messages.texts().isEmpty());
}

void TestSharingActions::wallpaperPictureIsFittedIntoTheScreen_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("written");
    // 4000 x 3000 has the same 4:3 shape as the screen, so it is scaled to exactly 1024 x 768; 800
    // x 600 already fits and keeps its size.
    QTest::newRow("4000 x 3000 on a 1024 x 768 screen") << QSize(4000, 3000) << QSize(1024, 768);
    QTest::newRow("800 x 600 keeps its size") << QSize(800, 600) << QSize(800, 600);
}

void TestSharingActions::wallpaperPictureIsFittedIntoTheScreen()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, written);
    const QString file = m_dir->filePath(QStringLiteral("big.png"));
    QVERIFY(::picture(picture.width(), picture.height()).save(file));
    SharingActions actions(m_runner, m_images, m_messages, m_dir->path(), m_dir->path());
    // A fixed screen size keeps the result independent of the machine's real screen.
    actions.setScreenSize(QSize(1024, 768));
    actions.setDesktop(WallpaperDesktop::Kde);
    QVERIFY(actions.setImageWallpaper(file, WallpaperStyle::Stretched));
    QVERIFY(m_messages.texts().isEmpty());
    // The last argument of the last command is the picture written for the wallpaper, inside the
    // wallpaper folder.
    const QString wallpaper = m_runner.commands.last().arguments.last();
    QVERIFY(wallpaper.startsWith(actions.wallpaper().folder()));
    QCOMPARE(QImage(wallpaper).size(), written);
}

void TestSharingActions::wallpaperFailuresAreReported_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("desktop");
    QTest::addColumn<bool>("page");
    // The rows are: a picture that cannot be read, an unknown desktop, a good page on an unknown
    // desktop, and a null page on a known desktop. Each gives one identical warning and no
    // command.
    QTest::newRow("picture that cannot be read") << "missing.jpg" << int(WallpaperDesktop::Gnome) << false;
    QTest::newRow("desktop not known") << "photo.png" << int(WallpaperDesktop::Unknown) << false;
    QTest::newRow("page on an unknown desktop") << "" << int(WallpaperDesktop::Unknown) << true;
    QTest::newRow("page picture missing") << "" << int(WallpaperDesktop::Gnome) << true;
}

void TestSharingActions::wallpaperFailuresAreReported()
{
    QFETCH(QString, file);
    QFETCH(int, desktop);
    QFETCH(bool, page);
    SharingActions actions(m_runner, m_images, m_messages, m_dir->path(), m_dir->path());
    actions.setDesktop(WallpaperDesktop(desktop));
    // Only the unknown-desktop page row gets a real picture, so that row fails because of the
    // desktop alone.
    const bool set = page ? actions.setPageWallpaper(desktop == int(WallpaperDesktop::Unknown) ? picture(10, 10) : QImage(),
                                                     WallpaperStyle::Tiled)
                          : actions.setImageWallpaper(m_dir->filePath(file), WallpaperStyle::Tiled);
    QVERIFY(!set);
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Error encountered setting the current image as wallpaper!")});
    QCOMPARE(m_messages.messages().first().kind, MessageKind::Warning);
    QVERIFY(m_runner.commands.isEmpty());
    // No override cursor is left set after the failure.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestSharingActions::jpegDialogNumberAndTrackFollowEachOther()
{
    // Opens with no text and a quality of 85, which the track shows at once.
    JpegQualityDialog dialog(QString(), 85);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.trackBar()->value(), 85);
    QLineEdit *box = dialog.numberBox();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("40"));
    QCOMPARE(dialog.trackBar()->value(), 40);
    box->selectAll();
    // Text that is not a number puts the track at 75 instead of keeping 40.
    QTest::keyClicks(box, QStringLiteral("ab"));
    QCOMPARE(dialog.trackBar()->value(), 75);
    // Enter with no number puts the bar's value back and keeps the dialog open.
    QTest::keyClick(box, Qt::Key_Return);
    // Return with no number writes the track's 75 back into the box, and the dialog stays open.
    QCOMPARE(box->text(), QStringLiteral("75"));
    QVERIFY(dialog.isVisible());
    // The right arrow raises the track by one, from 75 to 76, and the box follows.
    QTest::keyClick(dialog.trackBar(), Qt::Key_Right);
    QCOMPARE(box->text(), QStringLiteral("76"));
    // Return with a valid number accepts the dialog, and quality() reports 76.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.quality(), 76);
}

QTEST_MAIN(TestSharingActions)
#include "tst_sharingactions.moc"
