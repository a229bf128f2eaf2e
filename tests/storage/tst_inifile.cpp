// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "base/profilevalue.h"
#include "storage/inifile.h"
#include "storage/vclcolor.h"

// Each data-driven slot reads its rows from the `_data` slot of the same name. The first group
// parses whole files through IniFile. The later groups call the ProfileValue and VclColor
// conversions directly on single values.
class TestIniFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsWithWindowsProfileRules_data();
    void readsWithWindowsProfileRules();
    void cutsValuesAt2047Characters();
    void decodesUtf8AndWindows1252();
    void missingKeyGivesDefaultButEmptyValueStaysEmpty();
    void integersParseLikeTheOldRuntime_data();
    void integersParseLikeTheOldRuntime();
    void booleansAcceptOnlyTrueAndFalse();
    void coloursReadByNameOrNumber_data();
    void coloursReadByNameOrNumber();
    void tildeQuotingKeepsOuterBlanks();
    void garbageNeverCrashes();
};

void TestIniFile::readsWithWindowsProfileRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // Section and key names are matched without regard to letter case, and CR LF line ends are
    // accepted.
    QTest::newRow("names ignore letter case") << QByteArray("[General]\r\nAlbumName=Trip\r\n")
                                              << "GENERAL" << "albumname" << "Trip";
    QTest::newRow("first key wins") << QByteArray("[G]\nA=1\nA=2\n") << "G" << "A" << "1";
    // `[g]` matches G ignoring case, yet B is not found. Only the first section of a name is read,
    // so keys under a later duplicate header are lost.
    QTest::newRow("first section wins") << QByteArray("[G]\nA=1\n[g]\nA=2\nB=3\n") << "G" << "B" << "<none>";
    QTest::newRow("blanks around key and value") << QByteArray("[G]\n  Key  =  some value \t\n") << "G" << "Key"
                                                 << "some value";
    QTest::newRow("enclosing quotes removed") << QByteArray("[G]\nK=\"quoted\"\n") << "G" << "K" << "quoted";
    QTest::newRow("unbalanced quote kept") << QByteArray("[G]\nK=\"open\n") << "G" << "K" << "\"open";
    QTest::newRow("equals inside value") << QByteArray("[G]\nK=a=b\n") << "G" << "K" << "a=b";
    // A lone CR ends a line just as LF does. Without that, B=2 would be part of A's value.
    QTest::newRow("lone CR line ends") << QByteArray("[G]\rA=1\rB=2\r") << "G" << "B" << "2";
    // A key above the first header belongs to no section. It is not carried into the section that
    // follows.
    QTest::newRow("keys before any section ignored") << QByteArray("A=1\n[G]\nB=2\n") << "G" << "A" << "<none>";
    // The UTF-8 byte order mark must not become part of the first header, or section G would not
    // be found.
    QTest::newRow("BOM before first section") << QByteArray("\xEF\xBB\xBF[G]\nA=1\n") << "G" << "A" << "1";
    // Blanks inside the brackets are trimmed from the section name before it is compared.
    QTest::newRow("section name with blanks") << QByteArray("[ Item_1 ]\nA=x\n") << "item_1" << "A" << "x";
}

void TestIniFile::readsWithWindowsProfileRules()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    IniFile ini;
    ini.parse(file);
    QCOMPARE(ini.readString(section, key, QStringLiteral("<none>")), expected);
}

void TestIniFile::cutsValuesAt2047Characters()
{
    IniFile ini;
    // The value is 5000 characters of x. It must come back cut to exactly 2047 characters.
    ini.parse("[G]\nK=" + QByteArray(5000, 'x') + "\n");
    QCOMPARE(ini.readString("G", "K").size(), 2047);
}

void TestIniFile::decodesUtf8AndWindows1252()
{
    IniFile utf8;
    // These bytes form valid UTF-8, so they decode as UTF-8.
    utf8.parse("[G]\nK=Caf\xC3\xA9 \xE2\x82\xAC\n");
    QCOMPARE(utf8.readString("G", "K"), QString::fromUtf8("Café €"));

    IniFile cp1252;
    // These bytes are not valid UTF-8, so the whole value is decoded as Windows-1252 instead. The
    // expected string shows the characters that result.
    cp1252.parse("[G]\nK=Caf\xE9 \x80 \x93quoted\x94\n");
    QCOMPARE(cp1252.readString("G", "K"), QString::fromUtf8("Café € “quoted”"));
}

void TestIniFile::missingKeyGivesDefaultButEmptyValueStaysEmpty()
{
    IniFile ini;
    ini.parse("[G]\nEmpty=\n");
    // An empty value is a present key and returns an empty string, not the default. readInteger on
    // that same empty value falls back to 7, because empty text is not a number.
    QCOMPARE(ini.readString("G", "Empty", "dflt"), QString());
    QCOMPARE(ini.readString("G", "Missing", "dflt"), QStringLiteral("dflt"));
    QCOMPARE(ini.readInteger("G", "Empty", 7), 7);
    // hasKey ignores letter case in both the section and the key name.
    QVERIFY(ini.hasKey("g", "EMPTY"));
}

void TestIniFile::integersParseLikeTheOldRuntime_data()
{
    // Every row passes -1 as the fallback to toInt, so an expected -1 marks text that was
    // rejected.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << "42" << 42;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("leading blank") << " 5" << 5;
    // `$1F` is read as hexadecimal: 1×16 + 15 = 31. `0x10` is 16.
    QTest::newRow("dollar hex") << "$1F" << 31;
    QTest::newRow("0x hex") << "0x10" << 16;
    // Text with anything after the digits is rejected whole; it is not read up to the junk.
    QTest::newRow("trailing junk") << "12px" << -1;
    QTest::newRow("decimal point") << "1.5" << -1;
    QTest::newRow("empty") << "" << -1;
    // Values outside the int range are rejected. `-2147483648` is still accepted, although its
    // digits alone exceed INT_MAX.
    QTest::newRow("overflow") << "99999999999" << -1;
    QTest::newRow("int min") << "-2147483648" << int(-2147483648LL);
}

void TestIniFile::integersParseLikeTheOldRuntime()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(ProfileValue::toInt(text, -1), expected);
}

void TestIniFile::booleansAcceptOnlyTrueAndFalse()
{
    // toBool understands only true and false, in any case. "yes" and "1" are not booleans, so each
    // returns the fallback it was given. parseBool signals the same rejection with an empty
    // optional.
    QCOMPARE(ProfileValue::toBool("true", false), true);
    QCOMPARE(ProfileValue::toBool("FALSE", true), false);
    QCOMPARE(ProfileValue::toBool("yes", true), true);
    QCOMPARE(ProfileValue::toBool("1", false), false);
    QVERIFY(!ProfileValue::parseBool("yes").has_value());
}

void TestIniFile::coloursReadByNameOrNumber_data()
{
    QTest::addColumn<QString>("text");
    // `hex` is the expected colour as `#RRGGBB`, the form returned by toHex.
    QTest::addColumn<QString>("hex");
    QTest::newRow("basic name") << "clNavy" << "#000080";
    QTest::newRow("any case") << "CLMAROON" << "#800000";
    // Colour names are matched without case, and names beyond the basic sixteen are also known.
    QTest::newRow("extended") << "clMoneyGreen" << "#C0DCC0";
    // Numbers are stored as $00BBGGRR. For $00FF8040, blue is FF, green is 80 and red is 40,
    // giving #4080FF.
    QTest::newRow("bgr number") << "$00FF8040" << "#4080FF";
    QTest::newRow("system colour") << "clBtnFace" << "#D4D0C8";
    QTest::newRow("system colour as number") << "$FF000005" << "#FFFFFF";
    // Text that is neither a known name nor a number gives the fallback passed in, VclColor::Gray
    // (#808080).
    QTest::newRow("invalid gives fallback") << "reddish" << "#808080";
}

void TestIniFile::coloursReadByNameOrNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, hex);
    QCOMPARE(VclColor::fromText(text, VclColor::Gray).toHex(), hex);
}

void TestIniFile::tildeQuotingKeepsOuterBlanks()
{
    // One enclosing pair of tildes is removed, so the blanks inside it survive. Text without
    // tildes comes back unchanged.
    QCOMPARE(ProfileValue::tildeUnquote("~  12 Main St~"), QStringLiteral("  12 Main St"));
    QCOMPARE(ProfileValue::tildeUnquote("12 Main St"), QStringLiteral("12 Main St"));
    // tildeQuote wraps the text in tildes, but an empty string stays empty with no tildes.
    QCOMPARE(ProfileValue::tildeQuote(" a "), QStringLiteral("~ a ~"));
    QCOMPARE(ProfileValue::tildeQuote(""), QString());
}

void TestIniFile::garbageNeverCrashes()
{
    // The junk bytes are generated by formula rather than at random, so any crash can be repeated.
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 7919) % 256));
    IniFile ini;
    ini.parse(junk);
    // The file has malformed headers and ends with no line end. The header missing its `]` still
    // names section G, and the final line is still read, as the comparison shows.
    ini.parse("[\n[]\n=\n[G\nK=v");
    QCOMPARE(ini.readString("G", "K"), QStringLiteral("v"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
