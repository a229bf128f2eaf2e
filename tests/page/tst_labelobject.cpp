// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "imaging/imageservice.h"
#include "navigation/linkrules.h"
#include "page/objects/pageobjectbuilder.h"
#include "page/objects/pageobjectcontext.h"
#include "page/objects/pageobjectlist.h"
#include "page/objects/text/imagefacts.h"
#include "page/objects/text/labelobject.h"
#include "page/placeholders.h"

#include "../support/objectimage.h"
#include "../support/pagecontext.h"

namespace {

// A page of 800 × 600 with a binding strip of 1 pixel.
ObjectRecord labelRecord(const QRect &rect, const QString &text, int angle = 0)
{
    ObjectRecord r;
    r.kind = ObjectKind::Label;
    r.rect = rect;
    r.caption = text;
    r.style.fontName = QStringLiteral("DejaVu Sans");
    r.style.fontSize = 12;
    r.style.fontColor = VclColor::Black;
    r.style.angle = angle;
    return r;
}

// Builds the label the way the page does: bounds, locks, then update.
std::unique_ptr<LabelObject> buildLabel(const ObjectRecord &record, const PageObjectContext &context)
{
    // The order matters: bounds and locks are set before update() so that sizing starts from the
    // locked position; the horzPos 3 row expects the left edge to be moved only after the width is
    // known.
    auto label = std::make_unique<LabelObject>(record);
    setBoundsAndLocks(*label, record.rect, record.vertPos, record.horzPos, context.metrics);
    label->update(context);
    return label;
}

// The tests express expected heights as whole multiples of this value, so it must use the same
// drawing font the label lays its text out with.
int lineHeight(const LabelObject &label)
{
    return QFontMetrics(label.state()->appearance().drawingFont()).height();
}

} // namespace

// Each slot with a _data twin runs once per row that the twin adds, reading its columns through
// QFETCH.
class TestLabelObject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void autoSizeTakesTheTextSizeWithinThePage_data();
    void autoSizeTakesTheTextSizeWithinThePage();
    void wordWrapOnlyWithinFortyFourDegrees_data();
    void wordWrapOnlyWithinFortyFourDegrees();
    void heightGrowsToTheWrappedTextButNeverShrinks_data();
    void heightGrowsToTheWrappedTextButNeverShrinks();
    void placeholdersUseThePagesPictures_data();
    void placeholdersUseThePagesPictures();
    void captionFollowsLaterPlaceholderValues();
    void linkMakesAKindFourLabelWithHintAndHoverUnderline();
    void builderListsLabelsAndLinks();
    void labelIsDrawnInItsColourOverATransparentBackground();
    void imageFactsComeFromTheImageService();
    void corpusPicturesFillTheMetadataPlaceholders_data();
    void corpusPicturesFillTheMetadataPlaceholders();
};

void TestLabelObject::autoSizeTakesTheTextSizeWithinThePage_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("horzPos");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("shadow");
    QTest::addColumn<bool>("cutRight");
    QTest::addColumn<bool>("cutBottom");
    // A width of 0 or below lets the label take its text's width. A height of 10 is less than two
    // lines, so the text sets the height too.
    QTest::newRow("fits") << QRect(100, 100, 0, 10) << 0 << 0 << 0 << false << false;
    QTest::newRow("negative width") << QRect(100, 100, -5, 10) << 0 << 0 << 0 << false << false;
    // The shadow depth is added to both sides of the extent, so across − shadow is still exactly
    // two lines.
    QTest::newRow("shadow adds its depth") << QRect(100, 100, 0, 10) << 0 << 0 << 6 << false << false;
    QTest::newRow("turned takes the turned box") << QRect(100, 100, 0, 10) << 0 << 90 << 0 << false << false;
    // At left 760 the 800-wide page leaves 40 pixels. That is less than the longer line, which is
    // over 100, so the width is cut to 40.
    QTest::newRow("cut at the right edge") << QRect(760, 100, 0, 10) << 0 << 0 << 0 << true << false;
    // At top 592 only 8 pixels remain, fewer than two lines need, so the height is cut to 8.
    QTest::newRow("cut at the bottom edge") << QRect(100, 592, 0, 10) << 0 << 0 << 0 << false << true;
    // With horzPos 3 the test expects the right edge on the page edge: left = 800 − text width,
    // worked out after sizing.
    QTest::newRow("locked right after sizing") << QRect(100, 100, 0, 10) << 3 << 0 << 0 << false << false;
}

void TestLabelObject::autoSizeTakesTheTextSizeWithinThePage()
{
    QFETCH(QRect, rect);
    QFETCH(int, horzPos);
    QFETCH(int, angle);
    QFETCH(int, shadow);
    QFETCH(bool, cutRight);
    QFETCH(bool, cutBottom);
    const PageObjectContext context = pageContext();
    // "//" breaks the caption, giving two lines; the first line, "Auto sized heading", is the
    // longer one.
    ObjectRecord record = labelRecord(rect, QStringLiteral("Auto sized heading//second line"), angle);
    record.style.shadowDepth = shadow;
    record.horzPos = horzPos;
    const auto label = buildLabel(record, context);

    // The extent is measured from the expanded caption and the appearance, the same inputs the
    // label uses, so the geometry can be compared against it.
    const QSize text = labelTextExtent(label->state()->appearance(), label->state()->caption());
    // Two lines across, the longer line along the text.
    const int across = angle == 90 ? text.width() : text.height();
    const int along = angle == 90 ? text.height() : text.width();
    // At 90 degrees the text stands up, so the extent's width runs across the lines and the test
    // swaps width and height before counting lines.
    QCOMPARE(across - shadow, 2 * lineHeight(*label));
    QVERIFY(along - shadow > 100);
    const QRect g = label->geometry();
    // Uncut rows expect the extent itself, turned or not, so the label's box is the extent as
    // labelTextExtent returns it.
    QCOMPARE(g.width(), cutRight ? 800 - rect.left() : text.width());
    QCOMPARE(g.height(), cutBottom ? 600 - rect.top() : text.height());
    QCOMPARE(g.left(), horzPos == 3 ? 800 - text.width() : rect.left());
    // QRect right() and bottom() are inclusive, so < 800 and < 600 mean the label ends inside the
    // page even when cut.
    QVERIFY(g.right() < 800);
    QVERIFY(g.bottom() < 600);
    // The painter's state must keep the same rectangle as the object, or drawing and hit areas
    // would drift apart.
    QCOMPARE(label->state()->rect(), g);
}

void TestLabelObject::wordWrapOnlyWithinFortyFourDegrees_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("wraps");
    // Rows at ±44 and ±45 pin the wrapping limit on both sides. For 200 the test also expects the
    // stored angle cut to 180.
    QTest::newRow("level") << 0 << true;
    QTest::newRow("30 clockwise") << 30 << true;
    QTest::newRow("44") << 44 << true;
    QTest::newRow("-44") << -44 << true;
    QTest::newRow("45") << 45 << false;
    QTest::newRow("-45") << -45 << false;
    QTest::newRow("200 is 180") << 200 << false;
}

void TestLabelObject::wordWrapOnlyWithinFortyFourDegrees()
{
    QFETCH(int, angle);
    QFETCH(bool, wraps);
    // The width of 120 is fixed and nonzero, so the six words need several lines only if wrapping
    // is on.
    const auto label = buildLabel(labelRecord(QRect(100, 100, 120, 10), QStringLiteral("one two three four five six"), angle),
                                  pageContext());
    QCOMPARE(label->state()->appearance().wordWrap(), wraps);
    // Integer division counts whole lines; an unwrapped label keeps one line and gives 1.
    const int lines = label->geometry().height() / lineHeight(*label);
    QCOMPARE(lines > 1, wraps);
    // The width stays 120 either way: wrapping grows only the height.
    QCOMPARE(label->geometry().width(), 120);
    if (angle == 200)
        QCOMPARE(label->state()->albumFont().angle, 180);
}

void TestLabelObject::heightGrowsToTheWrappedTextButNeverShrinks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("lines");
    QTest::newRow("#HR# breaks a line") << QStringLiteral("Line one#HR#Line two") << 4 << 2;
    QTest::newRow("// breaks a line") << QStringLiteral("A//B//C") << 4 << 3;
    QTest::newRow("CR LF breaks a line") << QStringLiteral("A\r\nB") << 4 << 2;
    QTest::newRow("taller than its text") << QStringLiteral("Line one#HR#Line two") << 300 << 0;
}

void TestLabelObject::heightGrowsToTheWrappedTextButNeverShrinks()
{
    QFETCH(QString, text);
    QFETCH(int, height);
    QFETCH(int, lines);
    const auto label = buildLabel(labelRecord(QRect(100, 100, 300, height), text), pageContext());
    // lines == 0 is the marker for a label that keeps its stored height.
    QCOMPARE(label->geometry().height(), lines == 0 ? height : lines * lineHeight(*label));
    QCOMPARE(label->geometry().width(), 300);
    // The list caption shows the breaks, not the stored "//" markers.
    QVERIFY(!label->listCaption().contains(QStringLiteral("//")));
}

void TestLabelObject::placeholdersUseThePagesPictures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // The label's centre is (150, 210); above.jpg is 10 away, below.png 40.
    QTest::newRow("nearest") << QStringLiteral("%FILENAME%") << QStringLiteral("above");
    QTest::newRow("below even when the one above is nearer") << QStringLiteral("%FILENAME_BELOW%")
                                                                 << QStringLiteral("below");
    // Lower-case names match too. The _EXT form keeps the extension, while the plain forms drop it
    // along with the directory.
    QTest::newRow("above with extension") << QStringLiteral("%filename_ext_above%") << QStringLiteral("above.jpg");
    // The values come from setPagePlaceholders{3, 10, …} in the test body.
    QTest::newRow("page values") << QStringLiteral("Page %PAGE_NUMBER% of %PAGE_COUNT%")
                                 << QStringLiteral("Page 3 of 10");
}

void TestLabelObject::placeholdersUseThePagesPictures()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // The expander holds the page values, and the context points at it, so the label reads them
    // while update() runs.
    PlaceholderExpander expander;
    setPagePlaceholders(expander, PagePlaceholderValues{3, 10, QString()});
    PageObjectContext context = pageContext(PageMetrics{800, 600, 1}, &expander);
    // The candidates are the page's pictures that the file placeholders choose among, by distance
    // or by side.
    context.referenceCandidates = {ReferenceCandidate{QRect(100, 0, 100, 200), QStringLiteral("/a/above.jpg")},
                                   ReferenceCandidate{QRect(100, 250, 100, 100), QStringLiteral("/a/below.png")}};
    const auto label = buildLabel(labelRecord(QRect(100, 200, 100, 20), text), context);
    QCOMPARE(label->listCaption(), shown);
    // The stored text keeps the raw placeholder; only the listed caption is expanded.
    QCOMPARE(label->state()->textString(), text);
}

void TestLabelObject::captionFollowsLaterPlaceholderValues()
{
    PlaceholderExpander expander;
    expander.setValue(Placeholder::AlbumName, QStringLiteral("Short"));
    PageObjectList list;
    // The width of 80 fits "Short" on one line, and the height of 4 is below one line, so the
    // label first grows to exactly one line.
    createPageObject(list, labelRecord(QRect(100, 100, 80, 4), QStringLiteral("%ALBUM_NAME%")), pageContext(PageMetrics{800, 600, 1}, &expander));
    auto &label = dynamic_cast<LabelObject &>(list.at(0));
    const int oneLine = label.geometry().height();
    QCOMPARE(label.listCaption(), QStringLiteral("Short"));

    // Changing the expander alone does not touch the label; the caption changes only when
    // updateAllLabels runs.
    expander.setValue(Placeholder::AlbumName, QStringLiteral("A much longer name"));
    // The call returns true because a label's caption changed. The longer name wraps at 80 pixels,
    // so the height grows.
    QVERIFY(updateAllLabels(list));
    QCOMPARE(label.listCaption(), QStringLiteral("A much longer name"));
    QVERIFY(label.geometry().height() > oneLine);
    // A second pass with no new values changes nothing and reports false.
    QVERIFY(!updateAllLabels(list));
}

void TestLabelObject::linkMakesAKindFourLabelWithHintAndHoverUnderline()
{
    ObjectRecord record = labelRecord(QRect(100, 100, 200, 30), QStringLiteral("Go to page 3"));
    PageObjectList list;
    // Without a link the object stays a plain label: it has no hint, and hovering needs no
    // repaint.
    auto &plain = dynamic_cast<LabelObject &>(*createPageObject(list, record, pageContext()));
    QCOMPARE(plain.kind(), ObjectKind::Label);
    QVERIFY(plain.hint().isEmpty());
    QVERIFY(!plain.setHovered(true));

    // Setting a link on the same record turns it into a Link object whose hint is the link's
    // description.
    record.link = makeLink(AlbumLink::Type::GoToPage, QString(), 3);
    auto &linked = dynamic_cast<LabelObject &>(*createPageObject(list, record, pageContext()));
    QCOMPARE(linked.kind(), ObjectKind::Link);
    QVERIFY(!linked.hint().isEmpty());
    QCOMPARE(linked.hint(), linkDescription(record.link));
    // setHovered returns true when the look changed: hover underlines the drawing font, and
    // leaving removes the underline.
    QVERIFY(linked.setHovered(true));
    QVERIFY(linked.state()->appearance().drawingFont().underline());
    QVERIFY(linked.setHovered(false));
    QVERIFY(!linked.state()->appearance().drawingFont().underline());

    // A font that is already underlined looks the same when hovered, so hover reports no change.
    // This object is built directly and needs update() before use.
    record.style.underline = true;
    LabelObject underlined(record);
    underlined.update(pageContext());
    QVERIFY(!underlined.setHovered(true));
}

void TestLabelObject::builderListsLabelsAndLinks()
{
    PageObjectList list;
    // The surrounding spaces are trimmed, and #HR# shows as a single space in the list entry.
    ObjectRecord text = labelRecord(QRect(10, 10, 200, 20), QStringLiteral("  Hello#HR#world "));
    ObjectRecord link = labelRecord(QRect(10, 50, 200, 20), QStringLiteral("Next"));
    link.kind = ObjectKind::Link;
    link.link = makeLink(AlbumLink::Type::NextPage, QString(), 0);
    QVERIFY(createPageObject(list, text, pageContext()));
    QVERIFY(createPageObject(list, link, pageContext()));
    // The link is listed first although the text was created first, so the entries are not in
    // creation order.
    QCOMPARE(list.entries(), QStringList({QStringLiteral("LINK: Next{2}"), QStringLiteral("TEXT: Hello world{1}")}));
}

void TestLabelObject::labelIsDrawnInItsColourOverATransparentBackground()
{
    // The block glyph fills the middle of the label, so the centre pixel is solid font colour.
    ObjectRecord record = labelRecord(QRect(0, 0, 120, 40), QStringLiteral("█"));
    record.style.fontColor = VclColor::Red;
    record.style.shadowDepth = 4;
    record.style.shadowColor = VclColor::Blue;
    const auto label = buildLabel(record, pageContext());
    const QImage image = objectImage(*label);
    // 0 is transparent black: the background left uncovered stays fully transparent.
    QCOMPARE(image.pixel(0, 0), 0u);
    const QPoint centre = image.rect().center();
    QCOMPARE(image.pixel(centre), qRgb(255, 0, 0));
    // The shadow shows below right of the block, never above left of it.
    bool blue = false;
    // The scan runs from the centre rightwards along one row; the blue shadow must appear
    // somewhere on that side.
    for (int x = centre.x(); x < image.width(); ++x)
        blue = blue || image.pixel(x, centre.y()) == qRgb(0, 0, 255);
    QVERIFY(blue);
}

void TestLabelObject::imageFactsComeFromTheImageService()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plain.png"));
    // A PNG written by QImage has no capture date but does have a file date, which the checks
    // below rely on.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(file));
    ImageService images;
    const ImageFactsProvider provider = makeImageFactsProvider(images);

    // A file that does not exist reports Unavailable rather than Found with empty facts.
    QCOMPARE(provider(dir.filePath(QStringLiteral("missing.jpg"))).status, ImageFactsResult::Status::Unavailable);
    const ImageFactsResult found = provider(file);
    QCOMPARE(found.status, ImageFactsResult::Status::Found);
    QVERIFY(!found.facts.taken.isValid());
    QVERIFY(found.facts.fileDate.isValid());

    PlaceholderExpander expander;
    expander.setImageFactsProvider(provider);
    PageObjectContext context = pageContext(PageMetrics{800, 600, 1}, &expander);
    // The only candidate picture is the PNG, so both placeholders read its facts.
    context.referenceCandidates = {ReferenceCandidate{QRect(0, 0, 50, 50), file}};
    const auto label = buildLabel(labelRecord(QRect(0, 60, 300, 20), QStringLiteral("%FILEDATE%|%IPTC_DESCRIPTION_FIELD%")),
                                  context);
    // The file date is formatted with the expander's locale. The missing IPTC description expands
    // to nothing, leaving only the "|".
    QCOMPARE(label->listCaption(), placeholderDate(expander.locale(), found.facts.fileDate) + u'|');
}

void TestLabelObject::corpusPicturesFillTheMetadataPlaceholders_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::newRow("IPTC caption of a JPEG") << QStringLiteral("images/jpeg/exiftool_reference.jpg")
                                            << QStringLiteral("%IPTC_DESCRIPTION_FIELD%");
    QTest::newRow("date the picture was taken") << QStringLiteral("images/jpeg/exiftool_reference.jpg")
                                                << QStringLiteral("%FILEDATE%");
    QTest::newRow("camera of a JPEG") << QStringLiteral("images/jpeg/canon_s5is_gps.jpg")
                                      << QStringLiteral("%DIGITAL_CAMERA_FIELDS%");
    QTest::newRow("camera of a raw file") << QStringLiteral("raw/exiftool_canon.cr2")
                                          << QStringLiteral("%DIGITAL_CAMERA_FIELDS%");
}

// The label shows what the image service reads from the file, whatever that is.
void TestLabelObject::corpusPicturesFillTheMetadataPlaceholders()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    // MAVO_CORPUS_DIR is given at build time; rows whose file is absent are skipped rather than
    // failed.
    file = QStringLiteral(MAVO_CORPUS_DIR "/") + file;
    if (!QFileInfo::exists(file))
        QSKIP("corpus file not present");
    ImageService images;
    PlaceholderExpander expander;
    QString expected;
    // The expected text is read straight from ImageService for the same field, so the test checks
    // the wiring, not the metadata itself.
    if (text == QLatin1String("%IPTC_DESCRIPTION_FIELD%"))
        expected = images.getImageCaption(file);
    else if (text == QLatin1String("%FILEDATE%"))
        expected = placeholderDate(expander.locale(), images.getImageDate(file, false));
    else
        expected = images.getCameraDetails(file);
    // An empty expected caption would pass even if the placeholder were never filled, so such rows
    // are skipped.
    if (expected.isEmpty())
        QSKIP("the image service reads nothing from this file here (no metadata support)");
    expander.setImageFactsProvider(makeImageFactsProvider(images));
    PageObjectContext context = pageContext(PageMetrics{800, 600, 1}, &expander);
    context.referenceCandidates = {ReferenceCandidate{QRect(0, 0, 50, 50), file}};
    const auto label = buildLabel(labelRecord(QRect(0, 60, 300, 20), text), context);
    QCOMPARE(label->listCaption(), expected);
}

QTEST_MAIN(TestLabelObject)
#include "tst_labelobject.moc"
