// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "page/placeholders.h"
#include "storage/albumrecord.h"

namespace {

// A label of 100 × 20 at (100, 200): its centre is (150, 210).
PlaceholderObject labelAt(const QList<ReferenceCandidate> &candidates)
{
    PlaceholderObject o;
    o.rect = QRect(100, 200, 100, 20);
    // The candidates are the pictures the label may refer to.
    o.candidates = candidates;
    return o;
}

ReferenceCandidate picture(int x, int y, int w, int h, const QString &file)
{
    // The rect is in page coordinates, paired with the picture's file path.
    return ReferenceCandidate{QRect(x, y, w, h), file};
}

ImageFacts sampleFacts()
{
    // The default answer of the facts provider. taken feeds the date and time placeholders, make,
    // model and exposure feed the camera fields, and iptcCaption feeds the description.
    ImageFacts f;
    f.taken = QDateTime(QDate(2004, 7, 9), QTime(14, 5, 30));
    // fileDate is used when taken is invalid.
    f.fileDate = QDateTime(QDate(2005, 1, 2), QTime(8, 0));
    f.cameraMake = QStringLiteral("Canon");
    f.cameraModel = QStringLiteral("Canon EOS 10D");
    // 0.004 seconds is shown as 1/250 Second.
    f.exposureTime = 0.004;
    f.iptcCaption = QStringLiteral("Harbour at dawn");
    return f;
}

} // namespace

class TestPlaceholders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void referenceImageFollowsDistanceAndDirection_data();
    void referenceImageFollowsDistanceAndDirection();
    void fileNamePlaceholdersShowTheReferenceImage_data();
    void fileNamePlaceholdersShowTheReferenceImage();
    void textOfNoObjectKeepsImagePlaceholders();
    void imagePlaceholdersAreEmptyWhilePageLoads();
    void factFieldsComeFromTheImageService_data();
    void factFieldsComeFromTheImageService();
    void unavailableFactsGiveEmptyText();
    void failedLookUpLeavesTheRestAsWritten();
    void imageServiceIsAskedOnlyWhenNeededAndOnce();
    void cameraFields_data();
    void cameraFields();
    void albumPlaceholdersUseTheRecord();
    void pageAndImagePlaceholdersMix();

private:
    PlaceholderExpander m_expander;
    // Counts calls to the facts provider, so cases can check when a lookup happens.
    int m_lookUps = 0;
    // The answer the provider returns. Cases change it before expanding.
    ImageFactsResult m_answer;
};

void TestPlaceholders::init()
{
    // A fresh expander, so values set by an earlier case are gone.
    m_expander = PlaceholderExpander();
    // A US English locale gives month/day/year dates and 12-hour times, as the expected strings
    // require.
    m_expander.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_lookUps = 0;
    m_answer = ImageFactsResult{ImageFactsResult::Status::Found, sampleFacts()};
    // The lambda captures this and reads m_answer at call time, so changes a case makes after init
    // still reach it.
    m_expander.setImageFactsProvider([this](const QString &) {
        ++m_lookUps;
        return m_answer;
    });
}

void TestPlaceholders::referenceImageFollowsDistanceAndDirection_data()
{
    QTest::addColumn<QList<ReferenceCandidate>>("candidates");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("expected");

    // Distances run from the label centre (150, 210) to the nearest edge of each picture.
    const ReferenceCandidate nearAbove = picture(100, 150, 100, 40, QStringLiteral("above.jpg")); // dy 20
    const ReferenceCandidate farBelow = picture(100, 300, 100, 40, QStringLiteral("below.jpg"));  // dy 90
    const ReferenceCandidate right = picture(260, 200, 50, 50, QStringLiteral("right.jpg"));      // dx 110
    // Directions go through int so they fit the QTest column, and are converted back in the test.
    const int nearest = int(ReferenceDirection::Nearest);
    const int above = int(ReferenceDirection::Above);
    const int below = int(ReferenceDirection::Below);
    // farBelow comes first in the list, but the nearer picture above wins.
    QTest::newRow("nearest wins") << QList{farBelow, nearAbove} << nearest << "above.jpg";
    QTest::newRow("below skips a nearer one above") << QList{nearAbove, farBelow} << below << "below.jpg";
    // b.jpg starts at 225, 15 below the centre, nearer than a.jpg 150 above. Above still picks
    // a.jpg.
    QTest::newRow("above skips a nearer one below")
        << QList{picture(100, 225, 100, 40, QStringLiteral("b.jpg")), picture(100, 20, 100, 40, QStringLiteral("a.jpg"))}
        << above << "a.jpg";
    // right spans rows 200..250, which include the centre row 210, so it counts as above. farBelow
    // lies only below.
    QTest::newRow("beside the centre counts for both sides") << QList{farBelow, right} << above << "right.jpg";
    // Both pictures lie above the centre, so Below falls back to the nearest. near.jpg is 10 to
    // the side and 100 up, while far.jpg is 450 to the side.
    QTest::newRow("only the wrong side: nearest sideways")
        << QList{picture(600, 100, 10, 10, QStringLiteral("far.jpg")), picture(160, 100, 10, 10, QStringLiteral("near.jpg"))}
        << below << "near.jpg";
    // one ends at 190 and two starts at 230, both 20 from 210. The one earlier in the list wins.
    QTest::newRow("first of equals wins")
        << QList{picture(100, 150, 100, 40, QStringLiteral("one.jpg")), picture(100, 230, 100, 40, QStringLiteral("two.jpg"))}
        << nearest << "one.jpg";
    // big.jpg covers the centre, so its distance of 0 beats the 20 of nearAbove.
    QTest::newRow("covering the centre is distance 0")
        << QList{nearAbove, picture(0, 0, 400, 400, QStringLiteral("big.jpg"))} << nearest << "big.jpg";
    // No candidates give an empty name.
    QTest::newRow("no candidate") << QList<ReferenceCandidate>{} << nearest << "";
}

void TestPlaceholders::referenceImageFollowsDistanceAndDirection()
{
    QFETCH(QList<ReferenceCandidate>, candidates);
    QFETCH(int, direction);
    QFETCH(QString, expected);
    QCOMPARE(getClosestFilename(labelAt(candidates), ReferenceDirection(direction)), expected);
}

void TestPlaceholders::fileNamePlaceholdersShowTheReferenceImage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // lower is the nearest picture below, shown without folder or extension.
    QTest::newRow("between two pictures, below") << "%FILENAME_BELOW%" << "lower";
    // The _EXT form keeps the extension in its own letter case. Only the last dot is cut, so
    // upper.photo keeps its inner dot.
    QTest::newRow("between two pictures, above") << "%FILENAME_EXT_ABOVE%" << "upper.photo.JPG";
    QTest::newRow("nearest with and without extension") << "%FILENAME% (%FILENAME_EXT%)" << "upper.photo (upper.photo.JPG)";
    // Placeholder names match regardless of letter case, and every occurrence is replaced.
    QTest::newRow("any letter case, every occurrence") << "%filename_below%+%FileName_Below%" << "lower+lower";
    QTest::newRow("below with extension") << "%FILENAME_EXT_BELOW%" << "lower.tif";
    // Text with a lone percent sign is left unchanged.
    QTest::newRow("no placeholder") << "100% fine" << "100% fine";
}

void TestPlaceholders::fileNamePlaceholdersShowTheReferenceImage()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The label sits 10 pixels under one picture and 80 above the other.
    const PlaceholderObject o = labelAt({picture(100, 150, 100, 50, QStringLiteral("/album/upper.photo.JPG")),
                                         picture(100, 300, 100, 50, QStringLiteral("C:\\Photos\\lower.tif"))});
    QCOMPARE(m_expander.expand(text, o), expected);
}

void TestPlaceholders::textOfNoObjectKeepsImagePlaceholders()
{
    const QString text = QStringLiteral("%FILENAME% %DIGITAL_CAMERA_FIELDS% %IPTC_DESCRIPTION_FIELD%");
    // With no object, the text is returned unchanged and the provider is never called.
    QCOMPARE(labelDisplayText(m_expander, nullptr, text), text);
    QCOMPARE(m_lookUps, 0);
    // With an object but no image on the page every field shows "???".
    const PlaceholderObject lonely = labelAt({});
    QCOMPARE(labelDisplayText(m_expander, &lonely, text), QStringLiteral("??? ??? ???"));
}

void TestPlaceholders::imagePlaceholdersAreEmptyWhilePageLoads()
{
    // While the page loads, image placeholders become empty without asking the provider, and page
    // placeholders are still filled.
    m_expander.setPageLoading(true);
    setPagePlaceholders(m_expander, PagePlaceholderValues{2, 5, QStringLiteral("Beach")});
    const PlaceholderObject o = labelAt({picture(0, 0, 10, 10, QStringLiteral("a.jpg"))});
    QCOMPARE(m_expander.expand(QStringLiteral("[%FILENAME%|%FILEDATE%] on %PAGE_NAME%"), o),
             QStringLiteral("[|] on Beach"));
    QCOMPARE(m_lookUps, 0);
    // Once loading ends, the file name is filled in.
    m_expander.setPageLoading(false);
    QCOMPARE(m_expander.expand(QStringLiteral("[%FILENAME%]"), o), QStringLiteral("[a]"));
}

void TestPlaceholders::factFieldsComeFromTheImageService_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("expected");
    // The date taken is shown in the locale's short form.
    QTest::newRow("date taken") << "%FILEDATE%" << true << "7/9/2004";
    // The hour is shown with two digits and an AM/PM mark.
    QTest::newRow("time taken, 12-hour") << "%FILETIME%" << true << "02:05 PM";
    // With taken cleared, both the date and the time come from fileDate.
    QTest::newRow("file date without EXIF") << "%FILEDATE% %FILETIME%" << false << "1/2/2005 08:00 AM";
    QTest::newRow("IPTC description") << "%IPTC_DESCRIPTION_FIELD%" << true << "Harbour at dawn";
    // The model alone is shown because it already starts with the make, followed by the exposure.
    QTest::newRow("camera") << "%DIGITAL_CAMERA_FIELDS%" << true << "Canon EOS 10D, 1/250 Second";
}

void TestPlaceholders::factFieldsComeFromTheImageService()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(QString, expected);
    // Only taken is cleared; the other facts stay.
    if (!taken)
        m_answer.facts.taken = QDateTime();
    const PlaceholderObject o = labelAt({picture(0, 0, 10, 10, QStringLiteral("/a/img_1.jpg"))});
    QCOMPARE(m_expander.expand(text, o), expected);
}

void TestPlaceholders::unavailableFactsGiveEmptyText()
{
    // Unavailable facts give empty text, but the file name is still filled in.
    m_answer = ImageFactsResult{ImageFactsResult::Status::Unavailable, {}};
    const PlaceholderObject o = labelAt({picture(0, 0, 10, 10, QStringLiteral("a.jpg"))});
    QCOMPARE(m_expander.expand(QStringLiteral("<%FILEDATE%><%DIGITAL_CAMERA_FIELDS%> %FILENAME%"), o),
             QStringLiteral("<><> a"));
    // Without any provider the fact placeholders are empty as well.
    m_expander.setImageFactsProvider({});
    QCOMPARE(m_expander.expand(QStringLiteral("<%IPTC_DESCRIPTION_FIELD%>"), o), QStringLiteral("<>"));
}

void TestPlaceholders::failedLookUpLeavesTheRestAsWritten()
{
    // A failed lookup returns the whole text as written, file name included.
    m_answer = ImageFactsResult{ImageFactsResult::Status::Failed, {}};
    const PlaceholderObject o = labelAt({picture(0, 0, 10, 10, QStringLiteral("a.jpg"))});
    // The IPTC field comes first and fails; the file name after it is left too.
    QCOMPARE(m_expander.expand(QStringLiteral("%IPTC_DESCRIPTION_FIELD% %FILENAME%"), o),
             QStringLiteral("%IPTC_DESCRIPTION_FIELD% %FILENAME%"));
}

void TestPlaceholders::imageServiceIsAskedOnlyWhenNeededAndOnce()
{
    const PlaceholderObject o = labelAt({picture(0, 0, 10, 10, QStringLiteral("a.jpg"))});
    // File-name placeholders need no lookup.
    QCOMPARE(m_expander.expand(QStringLiteral("%FILENAME_EXT% %FILENAME_BELOW%"), o), QStringLiteral("a.jpg a"));
    QCOMPARE(m_lookUps, 0);
    // All four fact placeholders share a single lookup.
    m_expander.expand(QStringLiteral("%FILEDATE% %FILETIME% %DIGITAL_CAMERA_FIELDS% %IPTC_DESCRIPTION_FIELD%"), o);
    QCOMPARE(m_lookUps, 1);
}

void TestPlaceholders::cameraFields_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("model");
    QTest::addColumn<double>("exposure");
    QTest::addColumn<QString>("expected");
    // The model starts with the make, so only the model is shown.
    QTest::newRow("model repeats the make") << "a.jpg" << "Canon" << "Canon EOS 10D" << 0.004 << "Canon EOS 10D, 1/250 Second";
    // The model starts with the first word of the make. An exposure of 2 seconds is written as
    // whole seconds.
    QTest::newRow("make with a blank") << "a.NEF" << "NIKON CORPORATION" << "NIKON D70" << 2.0 << "NIKON D70, 2 Seconds";
    // Without an exposure, make and model are joined with a blank.
    QTest::newRow("make and model joined") << "a.JPEG" << "FUJIFILM" << "FinePix S5000" << 0.0 << "FUJIFILM FinePix S5000";
    // With no camera names, only the exposure is shown.
    QTest::newRow("exposure only") << "a.cr2" << "" << "" << 0.5 << "1/2 Second";
    // One second is written as 1/1 Second.
    QTest::newRow("one second") << "a.tif" << "" << "X" << 1.0 << "X, 1/1 Second";
    // The extension decides: a png file gives empty text, even with camera facts.
    QTest::newRow("file type without camera fields") << "a.png" << "Canon" << "Canon EOS 10D" << 0.01 << "";
}

void TestPlaceholders::cameraFields()
{
    QFETCH(QString, file);
    QFETCH(QString, make);
    QFETCH(QString, model);
    QFETCH(double, exposure);
    QFETCH(QString, expected);
    ImageFacts facts;
    facts.cameraMake = make;
    facts.cameraModel = model;
    facts.exposureTime = exposure;
    // digitalCameraFields receives the file name so it can choose by extension.
    QCOMPARE(digitalCameraFields(file, facts), expected);
}

void TestPlaceholders::albumPlaceholdersUseTheRecord()
{
    AlbumRecord album;
    album.author = QStringLiteral("Ann");
    album.authorEmail = QStringLiteral("ann@example.org");
    album.authorWeb = QStringLiteral("https://example.org");
    album.name = QStringLiteral("Summer");
    album.createDate = QDateTime(QDate(2003, 12, 24), QTime(0, 0));
    album.lastEditDate = QDateTime(QDate(2004, 2, 1), QTime(18, 30, 5));
    // Copies the album values into the expander. expand is then called without an object.
    setAlbumPlaceholders(m_expander, album);
    QCOMPARE(m_expander.expand(QStringLiteral("%ALBUM_NAME% by %AUTHOR% <%AUTHOR_EMAIL%> %AUTHOR_WEB%")),
             QStringLiteral("Summer by Ann <ann@example.org> https://example.org"));
    // A create time of midnight shows only the date, even in the DATETIME form. The edit time is
    // shown with seconds.
    QCOMPARE(m_expander.expand(QStringLiteral("%CREATE_DATE%|%EDIT_DATE%|%CREATE_DATETIME%|%EDIT_DATETIME%")),
             QStringLiteral("12/24/2003|2/1/2004|12/24/2003|2/1/2004 6:30:05 PM"));
}

void TestPlaceholders::pageAndImagePlaceholdersMix()
{
    // The values are the page number, the page count and the page name.
    setPagePlaceholders(m_expander, PagePlaceholderValues{3, 10, QStringLiteral("Harbour")});
    // The chapter name is set directly, not through a record.
    m_expander.setValue(Placeholder::ChapterName, QStringLiteral("Holidays"));
    // dsc01.jpg is the only candidate, so %FILENAME% gives its name without the extension.
    const PlaceholderObject o = labelAt({picture(100, 300, 100, 50, QStringLiteral("dsc01.jpg"))});
    QCOMPARE(m_expander.expand(QStringLiteral("Page %PAGE_NUMBER% of %PAGE_COUNT%: %CHAPTER_NAME%, %FILENAME%"), o),
             QStringLiteral("Page 3 of 10: Holidays, dsc01"));
}

QTEST_GUILESS_MAIN(TestPlaceholders)
#include "tst_placeholders.moc"
