// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontMetrics>
#include <QTest>

#include "base/pagegeometry.h"
#include "page/pagenumber.h"
#include "page/placeholders.h"

// Tests placeholder expansion in text and the page-number label built from settings, page position
// and page metrics.
class TestPageNumber : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placeholdersAreReplacedCaseInsensitively();
    void placeholdersWithoutValueStayAsWritten();
    void placeholdersAreReplacedInOrderOnce();
    void providersAreAskedOnlyWhenNeeded();
    void visibleOnlyOnNumberedPages_data();
    void visibleOnlyOnNumberedPages();
    void fontSizeScalesWithTheSmallerSide_data();
    void fontSizeScalesWithTheSmallerSide();
    void positionFollowsTheStyle_data();
    void positionFollowsTheStyle();
    void labelShowsExpandedTextSizedToIt();
    void emptyTextKeepsALineHeight();
};

// Tokens between percent signs are matched regardless of case. A percent sign that does not start
// a known token is kept as written.
void TestPageNumber::placeholdersAreReplacedCaseInsensitively()
{
    PlaceholderExpander e;
    setPagePlaceholders(e, PagePlaceholderValues{3, 10, QStringLiteral("Summer")});
    QCOMPARE(e.expand(QStringLiteral("Page %PAGE_NUMBER% of %PAGE_COUNT%")), QStringLiteral("Page 3 of 10"));
    QCOMPARE(e.expand(QStringLiteral("%page_number%/%Page_Number%, %PAGE_NAME%")), QStringLiteral("3/3, Summer"));
    QCOMPARE(e.expand(QStringLiteral("100% sure")), QStringLiteral("100% sure"));
}

// AUTHOR and FILENAME have no value, so they stay as written. The page name was set to an empty
// string, so its token is replaced with nothing. clear() returns a token to having no value.
void TestPageNumber::placeholdersWithoutValueStayAsWritten()
{
    PlaceholderExpander e;
    setPagePlaceholders(e, PagePlaceholderValues{1, 2, QString()});
    QCOMPARE(e.expand(QStringLiteral("%AUTHOR% %FILENAME% %PAGE_NAME%|")), QStringLiteral("%AUTHOR% %FILENAME% |"));
    e.setValue(Placeholder::Author, QStringLiteral("Ann"));
    QCOMPARE(e.expand(QStringLiteral("%AUTHOR%, %AUTHOR_EMAIL%")), QStringLiteral("Ann, %AUTHOR_EMAIL%"));
    e.clear(Placeholder::Author);
    QCOMPARE(e.expand(QStringLiteral("%AUTHOR%")), QStringLiteral("%AUTHOR%"));
}

// Expansion handles one placeholder at a time in a fixed order over the whole text. Text inserted
// for a placeholder is scanned only by the placeholders that come after it.
void TestPageNumber::placeholdersAreReplacedInOrderOnce()
{
    PlaceholderExpander e;
    // A page name that looks like a placeholder replaced earlier stays as it is.
    setPagePlaceholders(e, PagePlaceholderValues{4, 9, QStringLiteral("%PAGE_NUMBER%")});
    QCOMPARE(e.expand(QStringLiteral("%PAGE_NAME%")), QStringLiteral("%PAGE_NUMBER%"));
    // One replaced later is replaced too.
    e.setValue(Placeholder::Author, QStringLiteral("%PAGE_COUNT%"));
    QCOMPARE(e.expand(QStringLiteral("%AUTHOR%")), QStringLiteral("9"));
}

// A provider is a callback that is called only when its token, in any case, appears in the text.
void TestPageNumber::providersAreAskedOnlyWhenNeeded()
{
    PlaceholderExpander e;
    int asked = 0;
    e.setProvider(Placeholder::ChapterName, [&asked] {
        ++asked;
        return QStringLiteral("Spring");
    });
    QCOMPARE(e.expand(QStringLiteral("Page %PAGE_NUMBER%")), QStringLiteral("Page %PAGE_NUMBER%"));
    QCOMPARE(asked, 0);
    QCOMPARE(e.expand(QStringLiteral("%chapter_name%")), QStringLiteral("Spring"));
    QCOMPARE(asked, 1);
}

void TestPageNumber::visibleOnlyOnNumberedPages_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("pageShows");
    QTest::addColumn<bool>("visible");
    // The page list has a cover and 10 pages; index 11 is the back cover.
    QTest::newRow("page 3") << 0 << 3 << true << true;
    QTest::newRow("last page") << 3 << 10 << true << true;
    QTest::newRow("cover") << 0 << 0 << true << false;
    QTest::newRow("back cover") << 0 << 11 << true << false;
    // Style -1 means no page number on any page. Styles 0 to 3 show it only on pages 1 to 10, and
    // only when the page itself allows it.
    QTest::newRow("no style") << -1 << 3 << true << false;
    QTest::newRow("page hides it") << 2 << 3 << false << false;
}

void TestPageNumber::visibleOnlyOnNumberedPages()
{
    QFETCH(int, style);
    QFETCH(int, page);
    QFETCH(bool, pageShows);
    QFETCH(bool, visible);
    PageNumberSettings settings;
    settings.style = style;
    QCOMPARE(pageNumberVisible(settings, PageNumberContext{page, 11, pageShows}), visible);
}

// The size is scaled by the smaller page side over 1000. 500 × 700 gives 14 × 0.5 = 7, and 1200 ×
// 600 gives 8.4, which becomes 8. 750 gives 10.5, which halves to the even 10. 30 gives 0.42,
// which becomes 0.
void TestPageNumber::fontSizeScalesWithTheSmallerSide_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("expected");
    QTest::newRow("500 x 700 at 14") << QSize(500, 700) << 14.0 << 7;
    QTest::newRow("1000 x 1000 keeps the size") << QSize(1000, 1000) << 14.0 << 14;
    QTest::newRow("wide page: the height decides") << QSize(1200, 600) << 14.0 << 8;
    QTest::newRow("half rounds to even") << QSize(750, 800) << 14.0 << 10;
    QTest::newRow("tiny page") << QSize(30, 30) << 14.0 << 0;
}

void TestPageNumber::fontSizeScalesWithTheSmallerSide()
{
    QFETCH(QSize, page);
    QFETCH(double, size);
    QFETCH(int, expected);
    PageMetrics m;
    m.totalWidth = page.width();
    m.height = page.height();
    QCOMPARE(pageNumberFontSize(m, size), expected);
    // Even a computed size of 0 must give a font whose pixel size is at least 1.
    QVERIFY(pageNumberFont(QStringLiteral("Arial"), expected).pixelSize() >= 1);
}

void TestPageNumber::positionFollowsTheStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QPoint>("expected");
    // Surface 800 x 600 with a 74-pixel strip; label 61 x 20.
    QTest::newRow("top centre") << 0 << QPoint(74 + (726 - 61) / 2, 5);
    QTest::newRow("top right") << 1 << QPoint(800 - 61 - 12, 5);
    QTest::newRow("bottom centre") << 2 << QPoint(406, 600 - 20 - 5);
    QTest::newRow("bottom right") << 3 << QPoint(727, 575);
}

void TestPageNumber::positionFollowsTheStyle()
{
    QFETCH(int, style);
    QFETCH(QPoint, expected);
    PageMetrics m;
    m.totalWidth = 800;
    m.height = 600;
    m.leftBorderWidth = 74;
    QCOMPARE(pageNumberPosition(style, m, QSize(61, 20)), expected);
}

// layOutPageNumber combines the visibility check, placeholder expansion, font choice and position
// into one label.
void TestPageNumber::labelShowsExpandedTextSizedToIt()
{
    PageNumberSettings settings;
    settings.style = int(PageNumberSettings::Style::BottomRight);
    settings.text = QStringLiteral("Page %PAGE_NUMBER% of %PAGE_COUNT%");
    // An empty font name falls back to Arial.
    settings.fontName = QString();
    settings.colour = VclColor::Navy;
    PageMetrics m;
    m.totalWidth = 500;
    m.height = 700;
    m.leftBorderWidth = 20;
    PlaceholderExpander e;
    setPagePlaceholders(e, PagePlaceholderValues{3, 10, QString()});

    const PageNumberLabel label = layOutPageNumber(settings, PageNumberContext{3, 11, true}, m, e);
    QVERIFY(label.visible);
    QCOMPARE(label.text, QStringLiteral("Page 3 of 10"));
    QCOMPARE(label.font.family(), QStringLiteral("Arial"));
    // The pixel size matches that of a 7-point Arial font, the size the 500 × 700 row above yields
    // for this page.
    QCOMPARE(label.font.pixelSize(), pageNumberFont(QStringLiteral("Arial"), 7).pixelSize());
    QCOMPARE(label.colour, QColor(0, 0, 128));
    const QFontMetrics fm(label.font);
    // The label rectangle is exactly the width and line height of its expanded text.
    QCOMPARE(label.rect.size(), QSize(fm.horizontalAdvance(label.text), fm.height()));
    // QRect right() and bottom() are inclusive, hence the +1. The label ends 12 pixels from the
    // right edge and 5 from the bottom edge.
    QCOMPARE(label.rect.right() + 1, 500 - 12);
    QCOMPARE(label.rect.bottom() + 1, 700 - 5);

    // The same settings on the cover, index 0, give an invisible label.
    const PageNumberLabel onCover = layOutPageNumber(settings, PageNumberContext{0, 11, true}, m, e);
    QVERIFY(!onCover.visible);
}

// With default metrics and an expander that has no values, empty text still gets a positive line
// height and sits 5 pixels from the top.
void TestPageNumber::emptyTextKeepsALineHeight()
{
    PageNumberSettings settings;
    settings.style = int(PageNumberSettings::Style::TopCentre);
    PageMetrics m;
    const PageNumberLabel label = layOutPageNumber(settings, PageNumberContext{2, 5, true}, m, PlaceholderExpander());
    QVERIFY(label.visible);
    QVERIFY(label.rect.height() > 0);
    QCOMPARE(label.rect.top(), 5);
}

QTEST_MAIN(TestPageNumber)
#include "tst_pagenumber.moc"
