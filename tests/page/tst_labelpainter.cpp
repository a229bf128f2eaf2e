// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>

#include "page/objects/captionpainter.h"
#include "page/objects/labelappearance.h"
#include "page/objects/labelpainter.h"
#include "page/objects/labelstate.h"

namespace {

FontRecord style(double size, int depth = 0, int angle = 0)
{
    // The text is black and the shadow red, so inkOf can tell the two apart by colour.
    return makeFontRecord(QStringLiteral("DejaVu Sans"), size, VclColor::Black, angle, VclColor::Red, depth, false,
                          false, false);
}

LabelAppearance appearance(const FontRecord &font, bool antiAliased = false,
                           ObjectRecord::Alignment alignment = ObjectRecord::Alignment::Centre)
{
    // The default is no anti-aliasing, so pixels stay pure text or shadow colours and exact
    // comparisons hold.
    return makeLabelAppearance(font, alignment, antiAliased);
}

QImage render(const QSize &size, const std::function<void(QPainter &)> &draw)
{
    // RGB32 on white gives an opaque background that the inkOf helpers treat as empty.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    return image;
}

// Bounding box of the pixels of one colour.
QRect inkOf(const QImage &image, QRgb colour)
{
    // Alpha is masked off before comparing. A null QRect united with a 1×1 rectangle becomes that
    // rectangle, so the box stays null when no pixel matches.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

// Bounding box of everything that is not the white background.
QRect inkOf(const QImage &image)
{
    // Any pixel that is not pure white counts, whether text, shadow or anti-aliased blend.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

double meanInkY(const QImage &image, int fromX, int toX)
{
    // The result is the mean row of non-white pixels in columns fromX up to, but not including,
    // toX, or −1 when there are none.
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = fromX; x < toX; ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                sum += y;
                ++count;
            }
        }
    }
    return count ? sum / count : -1;
}

void keepPicture(const QImage &image, const QString &name)
{
    // Pictures are written only when the variable names a directory; the save result is ignored
    // and never fails a test.
    const QString dir = qEnvironmentVariable("MAVO_LABEL_PNG_DIR");
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

class TestLabelPainter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowsFontNamesFindMetricCompatibleFonts_data();
    void windowsFontNamesFindMetricCompatibleFonts();
    void appearanceCutsDepthAndAngle_data();
    void appearanceCutsDepthAndAngle();
    void fontSizeIsRoundedPointsAt96Dpi_data();
    void fontSizeIsRoundedPointsAt96Dpi();
    void storedTextTurnsBreaksIntoSlashes_data();
    void storedTextTurnsBreaksIntoSlashes();
    void captionExpandsNonEmptyTextAndBreaksLines();
    void slashesBreakLinesAndHeightFollows();
    void wrapsOnlyWithinFortyFourDegrees_data();
    void wrapsOnlyWithinFortyFourDegrees();
    void labelGrowsButNeverShrinks();
    void shadowIsExtrudedRightAndDownByDepth_data();
    void shadowIsExtrudedRightAndDownByDepth();
    void deepShadowMatchesCopiesDrawnOneByOne_data();
    void deepShadowMatchesCopiesDrawnOneByOne();
    void positiveAngleTurnsClockwise();
    void quarterTurnStandsTheTextUp();
    void antiAliasingFollowsTheAlbum();
    void hoverUnderlineDrawsLikeAnUnderlinedFont();
    void alignmentPlacesLines_data();
    void alignmentPlacesLines();
    void captionHeightIsDepthPlusWrappedText();
    void captionShadowAndCentring_data();
    void captionShadowAndCentring();
    void pictureCaptionBoxes_data();
    void pictureCaptionBoxes();
    void labelStoresTextAndGrowsToItsCaption();
    void labelCaptionFollowsPlaceholderValues();
    void hoverUnderlinesOnlyLinkedLabels();
    void labelGivesItsStyleBack();
    void renderSamples();
};

void TestLabelPainter::labelStoresTextAndGrowsToItsCaption()
{
    // The height of 4 is below one line, so setting text must grow the rectangle.
    LabelState label(QRect(5, 5, 200, 4), false);
    label.setAlbumFont(style(12), ObjectRecord::Alignment::Left);
    // setTextString returns true when the stored text changed. #HR# is stored as "//" and shown as
    // a newline in the caption.
    QVERIFY(label.setTextString(QStringLiteral("Line one#HR#Line two")));
    QCOMPARE(label.textString(), QStringLiteral("Line one//Line two"));
    QCOMPARE(label.caption(), QStringLiteral("Line one\nLine two"));
    // The same text written with "//" normalises to what is already stored, so nothing changes and
    // false comes back.
    QVERIFY(!label.setTextString(QStringLiteral("Line one//Line two")));
    const int twoLines = label.rect().height();
    // The grown height is the layout's text height at the label's width of 200.
    QCOMPARE(twoLines, LabelLayout(label.appearance(), label.caption(), 200).textHeight());
    // Going back to one line leaves the height at two lines, and the top-left corner stays at (5,
    // 5).
    QVERIFY(label.setTextString(QStringLiteral("One line")));
    QCOMPARE(label.rect().height(), twoLines);
    QCOMPARE(label.rect().topLeft(), QPoint(5, 5));
}

void TestLabelPainter::labelCaptionFollowsPlaceholderValues()
{
    LabelState label(QRect(0, 0, 200, 20), true);
    QString page = QStringLiteral("3");
    // The handler captures page by reference, so a later change shows only after updateCaption()
    // runs it again.
    label.setDisplayTextHandler([&page](const QString &t) { return QString(t).replace(QStringLiteral("%P%"), page); });
    label.setTextString(QStringLiteral("Page %P%"));
    QCOMPARE(label.caption(), QStringLiteral("Page 3"));
    page = QStringLiteral("4");
    label.updateCaption();
    QCOMPARE(label.caption(), QStringLiteral("Page 4"));
}

void TestLabelPainter::hoverUnderlinesOnlyLinkedLabels()
{
    LabelState label(QRect(0, 0, 200, 20), true);
    label.setAlbumFont(style(12), ObjectRecord::Alignment::Centre);
    label.setTextString(QStringLiteral("Go"));
    // Without a link, hover neither underlines nor asks for a repaint.
    QVERIFY(!label.setHovered(true));
    QVERIFY(!label.appearance().drawingFont().underline());
    label.setHovered(false);
    label.setHasLink(true);
    QVERIFY(label.setHovered(true));
    QVERIFY(label.appearance().drawingFont().underline());
    QVERIFY(label.setHovered(false));
    QVERIFY(!label.appearance().drawingFont().underline());
    // An underlined font stays underlined and needs no repaint.
    FontRecord underlined = style(12);
    underlined.underline = true;
    label.setAlbumFont(underlined, ObjectRecord::Alignment::Centre);
    QVERIFY(!label.setHovered(true));
    QVERIFY(!label.setHovered(false));
    QVERIFY(label.appearance().drawingFont().underline());
}

void TestLabelPainter::labelGivesItsStyleBack()
{
    LabelState label(QRect(0, 0, 100, 20), true);
    // Depth 150 and angle 200 are cut to 100 and 180 in what albumFont() returns; the size of 10.4
    // is kept as given.
    const FontRecord stored = style(10.4, 150, 200);
    label.setAlbumFont(stored, ObjectRecord::Alignment::Right);
    FontRecord expected = stored;
    expected.shadowDepth = 100;
    expected.angle = 180;
    QCOMPARE(label.albumFont(), expected);
    // 10.4 points rounds to 10, and 10 × 96 / 72 = 13.33, so the pixel size is 13.
    QCOMPARE(label.appearance().font.pixelSize(), 13);
}

void TestLabelPainter::appearanceCutsDepthAndAngle_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("cutDepth");
    QTest::addColumn<int>("cutAngle");
    QTest::addColumn<int>("rotation");
    // Depth is held within 0 to 100. The rotation column is the negated angle within 0 to 359: 30
    // gives 330 and −30 gives 30.
    QTest::newRow("plain") << 5 << 0 << 5 << 0 << 0;
    QTest::newRow("depth 150 is 100") << 150 << 0 << 100 << 0 << 0;
    QTest::newRow("negative depth is none") << -3 << 0 << 0 << 0 << 0;
    QTest::newRow("30 clockwise") << 0 << 30 << 0 << 30 << 330;
    QTest::newRow("30 counter-clockwise") << 0 << -30 << 0 << -30 << 30;
    // 200 is cut to 180 rather than wrapped to −160. −180 is stored as 180, so both ends give one
    // angle.
    QTest::newRow("200 is 180") << 0 << 200 << 0 << 180 << 180;
    QTest::newRow("-180 reads back as 180") << 0 << -180 << 0 << 180 << 180;
}

void TestLabelPainter::appearanceCutsDepthAndAngle()
{
    QFETCH(int, depth);
    QFETCH(int, angle);
    QFETCH(int, cutDepth);
    QFETCH(int, cutAngle);
    QFETCH(int, rotation);
    const LabelAppearance a = appearance(style(10.4, depth, angle));
    QCOMPARE(a.mavoFont().shadowDepth, cutDepth);
    QCOMPARE(a.mavoFont().angle, cutAngle);
    QCOMPARE(a.mavoFont().fontSize, 10.4);
    QCOMPARE(labelFontRotation(angle), rotation);
}

void TestLabelPainter::fontSizeIsRoundedPointsAt96Dpi_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    // The rows fit points rounded half to even before scaling by 96/72: 10.5 becomes 10 and then
    // 13.33, so 13; 11.5 becomes 12 and then 16.
    QTest::newRow("10 pt") << 10.0 << 13;
    QTest::newRow("12 pt") << 12.0 << 16;
    QTest::newRow("10.5 rounds to even") << 10.5 << 13;
    QTest::newRow("11.5 rounds to even") << 11.5 << 16;
    // 0.2 points rounds to 0, but the pixel size never falls below 1.
    QTest::newRow("tiny is one pixel") << 0.2 << 1;
}

void TestLabelPainter::fontSizeIsRoundedPointsAt96Dpi()
{
    QFETCH(double, points);
    QFETCH(int, pixels);
    QCOMPARE(labelFontPixelSize(points), pixels);
    QCOMPARE(appearance(style(points)).font.pixelSize(), pixels);
}

void TestLabelPainter::storedTextTurnsBreaksIntoSlashes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    // Each break marker becomes "//", a trailing CR LF included, and other characters such as "&"
    // pass through unchanged.
    QTest::newRow("#HR#") << "Line one#HR#Line two" << "Line one//Line two";
    QTest::newRow("CR LF") << "a\r\nb\r\n" << "a//b//";
    QTest::newRow("plain") << "A & B" << "A & B";
}

void TestLabelPainter::storedTextTurnsBreaksIntoSlashes()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QCOMPARE(normalizeLabelText(text), stored);
}

void TestLabelPainter::captionExpandsNonEmptyTextAndBreaksLines()
{
    int calls = 0;
    // The counter shows how often the handler runs. Its replacement contains "//", so breaks that
    // come from placeholder values also become newlines.
    const DisplayTextHandler handler = [&calls](const QString &t) {
        ++calls;
        return QString(t).replace(QStringLiteral("%X%"), QStringLiteral("1//2"));
    };
    QCOMPARE(labelCaptionText(QStringLiteral("a%X%b"), handler), QStringLiteral("a1\n2b"));
    // Empty text gives an empty caption without calling the handler, so the count stays at 1.
    QCOMPARE(labelCaptionText(QString(), handler), QString());
    QCOMPARE(calls, 1);
    // An empty handler is allowed: the text is only broken into lines.
    QCOMPARE(labelCaptionText(QStringLiteral("Line one//Line two"), {}), QStringLiteral("Line one\nLine two"));
}

void TestLabelPainter::slashesBreakLinesAndHeightFollows()
{
    const LabelAppearance a = appearance(style(12));
    const QString caption = labelCaptionText(normalizeLabelText(QStringLiteral("Line one#HR#Line two")), {});
    // The width of 400 is ample, so the line count comes from the breaks alone, not from wrapping.
    const LabelLayout two(a, caption, 400);
    QCOMPARE(two.lineCount(), 2);
    const LabelLayout one(a, QStringLiteral("Line one"), 400);
    QCOMPARE(one.lineCount(), 1);
    QCOMPARE(two.textHeight(), 2 * one.textHeight());
    // An empty line between two breaks still takes its height.
    QCOMPARE(LabelLayout(a, QStringLiteral("a\n\nb"), 400).textHeight(), 3 * one.textHeight());
}

void TestLabelPainter::wrapsOnlyWithinFortyFourDegrees_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("0") << 0 << true;
    QTest::newRow("44") << 44 << true;
    QTest::newRow("-44") << -44 << true;
    QTest::newRow("30") << 30 << true;
    QTest::newRow("45") << 45 << false;
    QTest::newRow("-45") << -45 << false;
    QTest::newRow("90") << 90 << false;
    QTest::newRow("200 is 180") << 200 << false;
}

void TestLabelPainter::wrapsOnlyWithinFortyFourDegrees()
{
    QFETCH(int, angle);
    QFETCH(bool, wraps);
    const LabelAppearance a = appearance(style(12, 0, angle));
    QCOMPARE(a.wordWrap(), wraps);
    // A width of 60 cannot hold this sentence, so more than one line shows wrapping is on.
    const LabelLayout layout(a, QStringLiteral("several words that need more room"), 60);
    QCOMPARE(layout.lineCount() > 1, wraps);
}

void TestLabelPainter::labelGrowsButNeverShrinks()
{
    const LabelAppearance a = appearance(style(12));
    // A width of 50 forces at least four lines, so the text is far taller than 10.
    const LabelLayout layout(a, QStringLiteral("one two three four five six seven"), 50);
    QVERIFY(layout.lineCount() >= 4);
    // The result is the larger of the given height and the text height: 10 grows, 1000 is kept.
    QCOMPARE(grownLabelHeight(10, layout), layout.textHeight());
    QCOMPARE(grownLabelHeight(1000, layout), 1000);
}

void TestLabelPainter::shadowIsExtrudedRightAndDownByDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::newRow("1") << 1;
    QTest::newRow("7") << 7;
    QTest::newRow("150 draws 100") << 150;
}

void TestLabelPainter::shadowIsExtrudedRightAndDownByDepth()
{
    QFETCH(int, depth);
    const LabelAppearance a = appearance(style(20, depth));
    // The margin around the 300 × 220 label leaves room for a 100-pixel shadow off the glyph.
    const QRect rect(10, 10, 300, 220);
    const QImage image = render(QSize(330, 250), [&](QPainter &p) { paintLabel(p, rect, a, QStringLiteral("H")); });
    const QRect text = inkOf(image, qRgb(0, 0, 0));
    // inkOf without a colour covers text plus shadow. Equal top-left corners mean no shadow pixel
    // lies above or left of the glyph.
    const QRect shadow = inkOf(image);
    QVERIFY(!text.isEmpty());
    // The appearance cuts depth to 100, so the row with 150 expects a 100-pixel extrusion.
    const int drawn = std::min(depth, 100);
    QCOMPARE(shadow.topLeft(), text.topLeft());
    QCOMPARE(shadow.bottomRight(), text.bottomRight() + QPoint(drawn, drawn));
    // The copies make a solid extrusion: the pixel just beyond the glyph's corner is shadow.
    QCOMPARE(image.pixel(text.right() + 1, text.bottom() + 1) & 0xFFFFFF, 0xFF0000u);
}

void TestLabelPainter::deepShadowMatchesCopiesDrawnOneByOne_data()
{
    QTest::addColumn<bool>("antiAliased");
    QTest::addColumn<int>("angle");
    QTest::newRow("sharp") << false << 0;
    QTest::newRow("anti-aliased") << true << 0;
    QTest::newRow("sharp, turned") << false << 20;
}

void TestLabelPainter::deepShadowMatchesCopiesDrawnOneByOne()
{
    QFETCH(bool, antiAliased);
    QFETCH(int, angle);
    // A depth of 37 is large enough that any gap between the shadow copies would show.
    const int depth = 37;
    const QRect rect(0, 0, 240, 160);
    const QString text = QStringLiteral("Deep//shadow");
    const QImage deep = render(rect.size(), [&](QPainter &p) {
        paintLabel(p, rect, appearance(style(18, depth, angle), antiAliased), labelCaptionText(text, {}));
    });
    // The same label drawn as separate shadow-coloured labels, each moved by k.
    const QImage copies = render(rect.size(), [&](QPainter &p) {
        FontRecord shadow = style(18, 0, angle);
        shadow.fontColor = shadow.shadowColor;
        // Copies are painted from the farthest to the nearest so nearer ones cover farther ones,
        // and the text goes on top last. Each copy is clipped to the unmoved rectangle, and exact
        // equality means the deep shadow is cut there too.
        for (int k = depth; k >= 1; --k) {
            p.save();
            p.setClipRect(rect);
            paintLabel(p, rect.translated(k, k), appearance(shadow, antiAliased), labelCaptionText(text, {}));
            p.restore();
        }
        paintLabel(p, rect, appearance(style(18, 0, angle), antiAliased), labelCaptionText(text, {}));
    });
    // worst holds the largest channel difference of any pixel; differing counts every pixel that
    // differs at all.
    int worst = 0;
    int differing = 0;
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x) {
            const QRgb a = deep.pixel(x, y);
            const QRgb b = copies.pixel(x, y);
            const int d = std::max({qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
            worst = std::max(worst, d);
            differing += d > 0 ? 1 : 0;
        }
    }
    // The ink boxes must match even with anti-aliasing, so the shadow reaches exactly as far.
    QCOMPARE(inkOf(deep), inkOf(copies));
    // Without anti-aliasing every pixel must match. In every row fewer than a twentieth of the 240
    // × 160 pixels, under 1920, may differ.
    if (!antiAliased)
        QCOMPARE(worst, 0);
    // Anti-aliased edges are blended on a different surface; only edge pixels may differ a little.
    QVERIFY2(differing < rect.width() * rect.height() / 20, qPrintable(QStringLiteral("%1 pixels differ, by up to %2").arg(differing).arg(worst)));
}

void TestLabelPainter::positiveAngleTurnsClockwise()
{
    const QRect rect(0, 0, 200, 200);
    // One long run of wide letters gives ink at both ends of the 200-pixel square, so each end's
    // mean row can be measured.
    const auto turned = [&](int angle) {
        const LabelAppearance a = appearance(style(16, 0, angle));
        return render(rect.size(), [&](QPainter &p) { paintLabel(p, rect, a, QStringLiteral("MMMMMMMMMM")); });
    };
    const QImage clockwise = turned(30);
    const QImage counter = turned(-30);
    // Turned clockwise on screen the right end of the text goes down.
    QVERIFY(meanInkY(clockwise, 120, 200) > meanInkY(clockwise, 0, 80) + 20);
    // A counter-clockwise turn mirrors this: the right end rises.
    QVERIFY(meanInkY(counter, 120, 200) < meanInkY(counter, 0, 80) - 20);
}

void TestLabelPainter::quarterTurnStandsTheTextUp()
{
    const QRect rect(0, 0, 200, 200);
    const LabelAppearance flat = appearance(style(16));
    const LabelAppearance up = appearance(style(16, 0, 90));
    const QString text = QStringLiteral("MMMMMMMM");
    const QRect flatInk = inkOf(render(rect.size(), [&](QPainter &p) { paintLabel(p, rect, flat, text); }));
    const QRect upInk = inkOf(render(rect.size(), [&](QPainter &p) { paintLabel(p, rect, up, text); }));
    // Flat text is over three times wider than tall, and turned text over three times taller than
    // wide, so the quarter turn really stands it up.
    QVERIFY(flatInk.width() > 3 * flatInk.height());
    QVERIFY(upInk.height() > 3 * upInk.width());
    // The upright run is within 2 pixels of the flat width, so turning keeps the text's length.
    QVERIFY(qAbs(upInk.height() - flatInk.width()) <= 2);
    // Both stay centred on the label.
    QVERIFY(qAbs(upInk.center().y() - 100) <= 3);
}

void TestLabelPainter::antiAliasingFollowsTheAlbum()
{
    const QRect rect(0, 0, 160, 60);
    const auto colours = [&](bool antiAliased) {
        // The 15-degree turn gives slanted edges, where anti-aliasing must blend colours.
        const LabelAppearance a = appearance(style(14, 0, 15), antiAliased);
        const QImage image = render(rect.size(), [&](QPainter &p) { paintLabel(p, rect, a, QStringLiteral("Wave")); });
        QSet<QRgb> set;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                set.insert(image.pixel(x, y) & 0xFFFFFF);
        return set.size();
    };
    // Sharp drawing leaves only white and black; blending adds further shades.
    QCOMPARE(colours(false), 2);
    QVERIFY(colours(true) > 2);
}

void TestLabelPainter::hoverUnderlineDrawsLikeAnUnderlinedFont()
{
    const QRect rect(0, 0, 160, 40);
    const auto draw = [&](const LabelAppearance &a) {
        return render(rect.size(), [&](QPainter &p) { paintLabel(p, rect, a, QStringLiteral("Link")); });
    };
    LabelAppearance plain = appearance(style(14));
    // The copy differs from plain only in the hover flag.
    LabelAppearance hovered = plain;
    hovered.hoverUnderline = true;
    FontRecord underlinedStyle = style(14);
    underlinedStyle.underline = true;
    const QImage underlined = draw(appearance(underlinedStyle));
    QVERIFY(draw(plain) != underlined);
    // The hover flag must give the same pixels as a font that is underlined itself, and the
    // underline reaches below the glyphs.
    QCOMPARE(draw(hovered), underlined);
    QVERIFY(inkOf(underlined).height() > inkOf(draw(plain)).height());
}

void TestLabelPainter::alignmentPlacesLines_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("inkCentre");
    // The inkCentre values 0 and 300 stand for the left and right edges, where the first and last
    // ink columns are checked instead of the centre.
    QTest::newRow("left") << int(ObjectRecord::Alignment::Left) << 0;
    QTest::newRow("centre") << int(ObjectRecord::Alignment::Centre) << 150;
    QTest::newRow("right") << int(ObjectRecord::Alignment::Right) << 300;
}

void TestLabelPainter::alignmentPlacesLines()
{
    QFETCH(int, alignment);
    QFETCH(int, inkCentre);
    const QRect rect(0, 0, 300, 40);
    const LabelAppearance a = appearance(style(12), false, ObjectRecord::Alignment(alignment));
    const QRect ink = inkOf(render(rect.size(), [&](QPainter &p) { paintLabel(p, rect, a, QStringLiteral("ab")); }));
    if (inkCentre == 0)
        QVERIFY(ink.left() <= 3);
    else if (inkCentre == 300)
        QVERIFY(ink.right() >= 295);
    else
        QVERIFY(qAbs(ink.center().x() - inkCentre) <= 3);
    // Vertically the text is centred in the label.
    QVERIFY(qAbs(ink.center().y() - 20) <= 4);
}

void TestLabelPainter::captionHeightIsDepthPlusWrappedText()
{
    // The depth of 5 adds once to the wrapped text height: 5 + 2 lines for two lines at width 200.
    CaptionStyle s{style(10, 5), 1, false};
    const int line = LabelLayout(appearance(style(10)), QStringLiteral("x"), 100).textHeight();
    QCOMPARE(measureCaptionHeight(s, captionDrawnText(QStringLiteral("Line one//Line two"), s.font), 200), 5 + 2 * line);
    // An empty caption measures 0, without even the shadow depth.
    QCOMPARE(measureCaptionHeight(s, QString(), 200), 0);
    // A drawing scale of 2 doubles the depth and the font.
    s.scale = 2;
    const int line20 = LabelLayout(appearance(style(20)), QStringLiteral("x"), 100).textHeight();
    // At scale 2 the depth becomes 10 and the font 20 points: 10 + one 20-point line.
    QCOMPARE(measureCaptionHeight(s, QStringLiteral("x"), 400), 10 + line20);
    FontRecord italic = style(10);
    italic.italic = true;
    // Besides turning "//" into a newline, an italic font gets a trailing space after the last
    // line.
    QCOMPARE(captionDrawnText(QStringLiteral("a//b"), italic), QStringLiteral("a\nb "));
}

void TestLabelPainter::captionShadowAndCentring_data()
{
    QTest::addColumn<int>("depth");
    QTest::newRow("4") << 4;
    QTest::newRow("deep") << 40;
}

void TestLabelPainter::captionShadowAndCentring()
{
    QFETCH(int, depth);
    const CaptionStyle s{style(16, depth), 1, false};
    const QRect box(0, 0, 240, 80);
    const QImage image = render(box.size(), [&](QPainter &p) { drawCaption(p, box, s, QStringLiteral("Title")); });
    const QRect text = inkOf(image, qRgb(0, 0, 0));
    const QRect all = inkOf(image);
    // As with labels, the shadow extends only right and down, by the full depth.
    QCOMPARE(all.bottomRight(), text.bottomRight() + QPoint(depth, depth));
    QCOMPARE(all.topLeft(), text.topLeft());
    // The text is centred in the width less the depth, the block (text + depth) vertically.
    QVERIFY(qAbs(text.center().x() - (240 - depth) / 2) <= 3);
    QVERIFY(qAbs(all.center().y() - 40) <= 4);
}

void TestLabelPainter::pictureCaptionBoxes_data()
{
    QTest::addColumn<int>("upper");
    QTest::addColumn<bool>("upperOver");
    QTest::addColumn<int>("lower");
    QTest::addColumn<bool>("lowerOver");
    QTest::addColumn<int>("shadowMargin");
    QTest::addColumn<QRect>("upperBox");
    QTest::addColumn<QRect>("lowerBox");
    QTest::addColumn<QRect>("imageArea");
    // A 200 × 300 control with the default spacing of 6.
    QTest::newRow("no captions") << 0 << false << 0 << false << 0 << QRect(0, 0, 200, 0) << QRect(0, 300, 200, 0)
                                 << QRect(0, 0, 200, 300);
    // With upper 30 and a spacing of 6, the image starts at 36. Lower 20 sits at 300 − 20 = 280,
    // and the image ends 6 above it at 274, leaving 238.
    QTest::newRow("beside the image") << 30 << false << 20 << false << 0 << QRect(0, 0, 200, 30)
                                      << QRect(0, 280, 200, 20) << QRect(0, 36, 200, 238);
    // Captions over the image leave the whole control for the image area.
    QTest::newRow("both over the image") << 30 << true << 20 << true << 0 << QRect(0, 10, 200, 30)
                                         << QRect(0, 270, 200, 30) << QRect(0, 0, 200, 300);
    // A shadow margin of 33 exceeds the spacing, so no gap is kept: the image runs from 30 to 280.
    QTest::newRow("shadow eats the gap") << 30 << false << 20 << false << 33 << QRect(0, 0, 200, 30)
                                         << QRect(0, 280, 200, 20) << QRect(0, 30, 200, 250);
    // 150 + 145 = 295 leaves 5 pixels, fewer than the two gaps need, so the image area falls back
    // to the whole control. Lower starts at 300 − 145 = 155.
    QTest::newRow("too little left") << 150 << false << 145 << false << 0 << QRect(0, 0, 200, 150)
                                     << QRect(0, 155, 200, 145) << QRect(0, 0, 200, 300);
}

void TestLabelPainter::pictureCaptionBoxes()
{
    QFETCH(int, upper);
    QFETCH(bool, upperOver);
    QFETCH(int, lower);
    QFETCH(bool, lowerOver);
    QFETCH(int, shadowMargin);
    QFETCH(QRect, upperBox);
    QFETCH(QRect, lowerBox);
    QFETCH(QRect, imageArea);
    PictureCaptionInput in;
    in.control = QSize(200, 300);
    in.upperHeight = upper;
    in.upperOverImage = upperOver;
    in.lowerHeight = lower;
    in.lowerOverImage = lowerOver;
    in.shadowMargin = shadowMargin;
    // All three boxes come from one call, so upper, lower and image area are laid out together.
    const PictureCaptionBoxes boxes = layOutPictureCaptions(in);
    QCOMPARE(boxes.upper, upperBox);
    QCOMPARE(boxes.lower, lowerBox);
    QCOMPARE(boxes.imageArea, imageArea);
}

// Pictures to look at: set MAVO_LABEL_PNG_DIR to keep them.
void TestLabelPainter::renderSamples()
{
    FontRecord heading = makeFontRecord(QStringLiteral("DejaVu Serif"), 28, VclColor::Navy, 0, VclColor::Silver,
                                             6, true, false, false);
    const QImage headingImage = render(QSize(420, 160), [&](QPainter &p) {
        const LabelAppearance a = appearance(heading, true);
        LabelLayout layout(a, labelCaptionText(QStringLiteral("Summer holidays//on the coast"), {}), 400);
        // grownLabelHeight grows the 40-pixel box to fit the two-line heading before painting.
        layout.paint(p, QRect(10, 10, 400, grownLabelHeight(40, layout)));
    });
    // Only the heading picture is checked for ink; the others are only saved for viewing.
    QVERIFY(!inkOf(headingImage).isEmpty());
    keepPicture(headingImage, QStringLiteral("heading"));

    const QImage deepImage = render(QSize(300, 200), [&](QPainter &p) {
        FontRecord f = makeFontRecord(QStringLiteral("DejaVu Sans"), 30, VclColor::Yellow, 0, VclColor::Teal, 40,
                                           true, false, false);
        paintLabel(p, QRect(0, 0, 300, 200), appearance(f, true), QStringLiteral("Deep"));
    });
    keepPicture(deepImage, QStringLiteral("deep"));

    const QImage turnedImage = render(QSize(300, 300), [&](QPainter &p) {
        // −60 and 90 lie beyond 44 degrees and keep one line, while 0 and 30 may wrap.
        const std::array<int, 4> angles = {-60, 0, 30, 90};
        for (int i = 0; i < 4; ++i) {
            FontRecord f = style(14, 2, angles[i]);
            f.fontColor = VclColor::Maroon;
            f.shadowColor = VclColor::Silver;
            // i % 2 picks the column and i / 2 the row of the 2 × 2 grid of 150-pixel cells.
            const QRect cell((i % 2) * 150, (i / 2) * 150, 150, 150);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            paintLabel(p, cell, appearance(f, true), QStringLiteral("Angle %1 wraps?").arg(angles[i]));
        }
    });
    keepPicture(turnedImage, QStringLiteral("angles"));

    const QImage captionImage = render(QSize(240, 200), [&](QPainter &p) {
        PictureCaptionInput in;
        in.control = QSize(240, 200);
        const CaptionStyle upper{makeFontRecord(QStringLiteral("Arial"), 16, VclColor::Black, 0, 4210752, 5, false,
                                                true, false), 1, true};
        const CaptionStyle lower{makeFontRecord(QStringLiteral("Arial"), 10, VclColor::Black, 0, VclColor::Gray, 0,
                                                false, false, false), 1, true};
        const QString upperText = captionDrawnText(QStringLiteral("Upper caption"), upper.font);
        const QString lowerText = captionDrawnText(QStringLiteral("Line one//Line two"), lower.font);
        // The heights must be measured before layOutPictureCaptions, which needs them to place the
        // boxes the captions are then drawn into.
        in.upperHeight = measureCaptionHeight(upper, upperText, 240);
        in.lowerHeight = measureCaptionHeight(lower, lowerText, 240);
        const PictureCaptionBoxes boxes = layOutPictureCaptions(in);
        p.fillRect(boxes.imageArea, QColor(120, 170, 220));
        drawCaption(p, boxes.upper, upper, upperText);
        drawCaption(p, boxes.lower, lower, lowerText);
    });
    keepPicture(captionImage, QStringLiteral("captions"));
}

void TestLabelPainter::windowsFontNamesFindMetricCompatibleFonts_data()
{
    QTest::addColumn<QString>("albumFont");
    QTest::addColumn<QString>("family");
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
    QTest::newRow("Courier New") << "Courier New" << "Liberation Mono";
    QTest::newRow("Calibri") << "Calibri" << "Carlito";
    QTest::newRow("Cambria") << "Cambria" << "Caladea";
}

// Albums name Windows fonts; lines break where their author saw them break
// only when a font of the same widths stands in for them.
void TestLabelPainter::windowsFontNamesFindMetricCompatibleFonts()
{
    QFETCH(QString, albumFont);
    QFETCH(QString, family);
    // When the named font itself is present, Qt uses it and no substitute can be checked.
    if (QFontDatabase::families().contains(albumFont))
        QSKIP("the Windows font itself is installed");
    if (!QFontDatabase::families().contains(family))
        QSKIP("the metric-compatible fonts are not installed (tools/install-deps.sh installs them)");
    // QFontInfo reports the family actually resolved; bold is checked as well, so the substitution
    // also holds for that style.
    QCOMPARE(QFontInfo(QFont(albumFont)).family(), family);
    QFont bold(albumFont);
    bold.setBold(true);
    QCOMPARE(QFontInfo(bold).family(), family);
}

QTEST_MAIN(TestLabelPainter)
#include "tst_labelpainter.moc"
