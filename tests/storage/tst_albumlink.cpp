// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "storage/albumlink.h"

class TestAlbumLink : public QObject
{
    Q_OBJECT

private slots:
    void olderLinkTextGivesLink_data();
    void olderLinkTextGivesLink();
};

// Each row gives link text and the type number, linked page and related file that parsing must
// yield. A type of -1 marks no link; every other type must count as a set link in the test below.
void TestAlbumLink::olderLinkTextGivesLink_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("file");

    QTest::newRow("empty is no link") << "" << -1 << 0 << "";
    QTest::newRow("mail prefix") << "MAIL:someone@example.org" << 24 << 0 << "someone@example.org";
    QTest::newRow("mail prefix any case") << "mail:a@b.c" << 24 << 0 << "a@b.c";
    QTest::newRow("send e-mail phrase") << "Send e-mail to someone" << 24 << 0 << "someone";
    // The e-mail phrase matches only with this exact capitalisation. With one letter changed it is
    // plain text, giving type 0, page 0 and no file, like any text that is not recognised.
    QTest::newRow("send e-mail phrase is case-sensitive") << "send E-mail to someone" << 0 << 0 << "";
    // With "//" the whole text stays the file, while "HTTP:" without slashes has only its prefix
    // stripped, as the row after the next shows.
    QTest::newRow("web address keeps whole text") << "http://example.org/a" << 23 << 0 << "http://example.org/a";
    QTest::newRow("web address upper case") << "HTTP://example.org" << 23 << 0 << "HTTP://example.org";
    QTest::newRow("http colon without slashes") << "HTTP:example.org" << 23 << 0 << "example.org";
    QTest::newRow("page prefix") << "PAGE:12" << 0 << 12 << "";
    QTest::newRow("page prefix lower case") << "page:7" << 0 << 7 << "";
    QTest::newRow("go to page phrase") << "Go to Page 3" << 0 << 3 << "";
    QTest::newRow("previously viewed page") << "PAGE:#BACK#" << 4 << 0 << "";
    QTest::newRow("cover code") << "PAGE:#cover#" << 3 << 0 << "";
    QTest::newRow("next code") << "PAGE:#NEXT#" << 1 << 0 << "";
    QTest::newRow("previous code") << "PAGE:#PREVIOUS#" << 2 << 0 << "";
    QTest::newRow("start of chapter code") << "PAGE:#STARTCHAPTER#" << 25 << 0 << "";
    QTest::newRow("next chapter code") << "PAGE:#NEXTCHAPTER#" << 26 << 0 << "";
    // A #...# code is recognised even without the PAGE: prefix.
    QTest::newRow("code without prefix") << "#NEXT#" << 1 << 0 << "";
    QTest::newRow("plain text links to the cover") << "hello" << 0 << 0 << "";
    // A page part that is not a number leaves the page at 0 but keeps type 0; a leading blank
    // before digits is accepted.
    QTest::newRow("page that is no number") << "PAGE:twelve" << 0 << 0 << "";
    QTest::newRow("page with blank before number") << "PAGE: 12" << 0 << 12 << "";
    // The rows from here fix the order of checks: a mail prefix is tried before a web address, a
    // web address before the page phrase, and the text after "Go to Page " is read as a code when
    // it is one.
    QTest::newRow("mail prefix wins over web address") << "MAIL:http://example.org" << 24 << 0 << "http://example.org";
    QTest::newRow("web address wins over page phrase") << "http://x.org/Go to Page 3" << 23 << 0
                                                       << "http://x.org/Go to Page 3";
    QTest::newRow("page phrase cut after eleven characters") << "Go to Page #NEXT#" << 1 << 0 << "";
    // Negative numbers pass through unchanged.
    QTest::newRow("negative page is kept for the page code") << "PAGE:-100" << 0 << -100 << "";
}

void TestAlbumLink::olderLinkTextGivesLink()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(int, page);
    QFETCH(QString, file);
    const AlbumLink link = parseLinkText(text);
    QCOMPARE(int(link.type), type);
    QCOMPARE(link.linkedPage, page);
    QCOMPARE(link.relatedFile, file);
    // isLinkSet must agree with the type: true exactly for rows whose type is 0 or more.
    QCOMPARE(isLinkSet(link), type >= 0);
}

QTEST_GUILESS_MAIN(TestAlbumLink)
#include "tst_albumlink.moc"
