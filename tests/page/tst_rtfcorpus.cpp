// SPDX-License-Identifier: GPL-3.0-or-later
// Real documents from many writers: each must load with its text complete and in order.
#include "page/objects/rtf/rtfreader.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The corpus location comes from the build; initTestCase skips the whole test case when the
// directory is absent.
const QString CorpusDir = QStringLiteral(MAVO_CORPUS_DIR "/rtf");

// Returns a null array when the file cannot be opened, which readsKeyPhrasesInOrder turns into a
// skip.
QByteArray readCorpusFile(const QString &name)
{
    QFile file(CorpusDir + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A summary of one loaded document: whitespace-simplified text, the count of image fragments, and
// distinct link targets in first-seen order.
struct Loaded {
    QString text;
    int images = 0;
    QStringList hrefs;
};

// A failed read returns an empty Loaded, so phrase checks then fail rather than crash.
Loaded load(const QByteArray &data)
{
    RtfReader reader;
    // Stands in for the metafile renderer so that metafile pictures are counted.
    reader.setMetafileRenderer([](const QByteArray &, MetafileKind, QSize goal) {
        // Returns a grey image at the goal size capped at 64x64 (a goal of 200x50 gives 64x50), or
        // 8x8 when there is no valid goal.
        QImage image(goal.isValid() ? goal.boundedTo(QSize(64, 64)) : QSize(8, 8), QImage::Format_RGB32);
        image.fill(Qt::gray);
        return image;
    });
    QTextDocument document;
    Loaded loaded;
    if (!reader.read(data, &document))
        return loaded;
    // simplified() turns paragraph, cell and list breaks into single spaces, so a phrase can span
    // them.
    loaded.text = document.toPlainText().simplified();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Every image fragment counts, while anchors are kept once per target.
            if (format.isImageFormat())
                ++loaded.images;
            else if (format.isAnchor() && !loaded.hrefs.contains(format.anchorHref()))
                loaded.hrefs << format.anchorHref();
        }
    }
    return loaded;
}

} // namespace

class TestRtfCorpus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsKeyPhrasesInOrder_data();
    void readsKeyPhrasesInOrder();
    void readsEveryCorpusFile();
    void plainTextIsTheDocumentsText();
    void leavesNonRtfFilesToThePlainTextPath();
};

void TestRtfCorpus::initTestCase()
{
    if (!QDir(CorpusDir).exists())
        QSKIP("RTF corpus not present");
}

void TestRtfCorpus::readsKeyPhrasesInOrder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<int>("images");
    QTest::addColumn<QString>("href");
    // Rows default to zero images and no link target; images is a minimum, not an exact count.
    auto row = [](const char *file, const QStringList &phrases, int images = 0, const QString &href = {}) {
        QTest::newRow(file) << QString::fromLatin1(file) << phrases << images << href;
    };
    // clang-format off
    row("word2003_simple.rtf", {u"Test d’indexation Word"_qs});
    row("wordpad_cp1250_polish_czech.rtf", {u"zażółć gęślą jaźń"_qs, u"ZAŻÓŁĆ GĘŚLĄ JAŹŃ"_qs});
    row("word2010_czech_unicode.rtf", {u"Článek týdne"_qs, u"Svitky od Mrtvého moře jsou starověké"_qs});
    row("word2002_cyrillic_cp1251_braces.rtf", {u"{ some text inside curly brackets }"_qs});
    row("cyrillic_cp1251_table.rtf", {u"У Х В А Л А"_qs});
    row("word_japanese_cp932.rtf", {u"これはテストです。"_qs, u"The sentence above says that “This is just a test” in Japanese."_qs});
    row("wordpad_msftedit_japanese_cp932.rtf", {u"McAfee(R) VirusScan(R) for Mac バージョン 8.5 リリース ノート"_qs});
    row("chinese_cp950_fromhtml.rtf", {u"Attorney-Client Communication-Privileged/Confidential."_qs, u"連邦國際專利商標事務所"_qs});
    row("raw_8bit_gbk_fontname.rtf", {u"就诊时间: 2018年9月12日 11时45分25秒"_qs, u"职业:未选择职业"_qs});
    row("wordpad_msftedit_bullets.rtf", {u"新功能 • 实验功能 - 队列窗鼠标右键菜单"_qs});
    row("textedit_mac_japanese_cp10001.rtf", {u"SuperCollider 3 シンセサーバー構造 copyright © 2002 James McCartney"_qs});
    row("word_mac_japanese_upr.rtf", {u"オープンソース・ソフトウエアのプロジェクトです。"_qs});
    row("openoffice_japanese_table.rtf", {u"ゾルゲと尾崎、淡々と最期"_qs, u"1. ゾルゲの処刑記録、"_qs});
    row("openoffice_special_chars.rtf", {u"úӤ"_qs});
    row("wordpad_unicode_gothic_surrogates.rtf", {u"𐌲𐌿𐍄𐌹𐍃𐌺"_qs});
    row("unicode_uc_edge_cases.rtf", {u"“hi”‘hi’"_qs, u"αä"_qs});
    row("uc_n_skip_count.rtf", {u"0 年 abc"_qs});
    row("adversarial_invalid_unicode.rtf", {u"Unpaired hi \uFFFD here Unpaired lo \uFFFD here"_qs});
    row("symbol_font_chars.rtf", {u"Α:A:GREEK CAPITAL LETTER ALPHA:0391"_qs, u"Β:B:GREEK CAPITAL LETTER BETA"_qs});
    row("ted_editor_mixed_faces.rtf", {u"Normal bold normal bold-italics normal"_qs});
    row("txtextcontrol_tx_rtf32.rtf", {u"Hellou RTF World with some symbols: \"αβχ\""_qs});
    row("richedit20_win10_bullets.rtf", {u"• A • B • C 1) D"_qs});
    row("word95_legacy_pn_numbering.rtf", {u"1. A 2. Numbered 3. List • A • Bulleted • List"_qs});
    row("textedit_macos_cocoartf2513_list.rtf", {u"• one • two ⁃ sub • new list"_qs});
    row("libreoffice_lists.rtf", {u"1. one 2. two 3. three"_qs, u"– first – second – third"_qs});
    row("word2010plus_bullets_numbering.rtf", {u"Paragraph • Bullet • Bullet 2 Paragraph 2 1. List 1 2. List 2"_qs});
    row("word2010plus_test_document.rtf", {u"1. Bold 2. Italic"_qs, u"10. Background color"_qs, u"• Item 1 • Item 2"_qs});
    row("word2010_various_tables_lists_fields.rtf", {u"• Bullet 1 • Bullet 2 • Bullet 3"_qs, u"3) Number bullet 3"_qs});
    row("aspose_google_docs_list.rtf", {u"Paragraph ● Bullet ● Bullet 2 Paragraph 2 1. Item 1 2. Item 2"_qs});
    row("adversarial_corrupt_list_override.rtf", {u"There are 90 naturally occurring kinds of apples."_qs});
    row("pandoc_writer_full.rtf", {u"This is a set of tests for pandoc."_qs, u"John Gruber’s markdown test suite"_qs}, 1);
    row("word2016_formatting.rtf", {u"This is a test of formatting. This is hidden: ."_qs, u"xsuperscript xsubscript"_qs});
    row("phprtflite_nested_tables.rtf", {u"three times nested table I"_qs, u"double nested cell 1:2"_qs});
    row("word2002_tables_from_web.rtf", {u"CARRYING, MOVEMENT, & EXPLORATION"_qs, u"CARRYING CAPACITY"_qs});
    row("word97_old_wmf_tables.rtf", {u"University of Linköping, Linköping, Sweden"_qs}, 1);
    row("word2000_wmf_object_table.rtf", {u"Underline,italic,bold text."_qs}, 1);
    row("business_objects_jpeg.rtf", {u"Mažvydo g. 49A‑12"_qs, u"Tauragė"_qs}); // its picture is in the page header
    row("pandoc_writer_image.rtf", {}, 1);
    row("richedit_nouicompat_png.rtf", {u"Proba proba"_qs}, 1);
    row("phprtflite_png_jpeg_wmf.rtf", {u"Images (as files) with PHPRtfLite."_qs, u"Images (as strings) with PHPRtfLite."_qs}, 6);
    row("word2010_jpeg_wmf_images.rtf", {u"Duck:"_qs, u"cat:"_qs}, 2);
    row("word2010_embedded_link_emf.rtf", {}, 1);
    row("richedit20_embedded_object_wmf.rtf", {}, 1);
    row("adversarial_bin_control_word.rtf", {}, 1);
    row("outlook_fromhtml_hyperlinks.rtf", {u"Thank you for using Microsoft® Office Outlook® 2003!"_qs}, 0,
        u"http://r.office.microsoft.com/r/rlidwelcomeFAQ?clid=1033"_qs);
    row("wptools_hyperlink_styles.rtf", {u"Caesar DIP: Dip, Caesar.doc"_qs}, 0, u"..\\..\\SAUCES\\Dips\\Dip, Caesar.doc"_qs);
    row("textedit_exiftool_info.rtf", {u"This is some text"_qs});
    row("wordpad_msftedit_5.41.rtf", {u"Overview of Policy/Claims"_qs});
    row("adversarial_unbalanced_group.rtf", {u"Hello world in {RTF}…"_qs});
    row("adversarial_nested_table_bad_itap.rtf", {u"Parent before Child at skipped level Parent after Outer cell"_qs});
    // With no phrases and no images, this row only requires detection as RTF and a load that
    // returns.
    row("minimal_7byte.rtf", {});
    // clang-format on
}

void TestRtfCorpus::readsKeyPhrasesInOrder()
{
    QFETCH(QString, file);
    QFETCH(QStringList, phrases);
    QFETCH(int, images);
    QFETCH(QString, href);
    const QByteArray data = readCorpusFile(file);
    if (data.isNull())
        QSKIP("corpus file missing");
    // Every listed file must be recognised as RTF before its content is checked.
    QVERIFY(RtfReader::isRtf(data));
    const Loaded loaded = load(data);
    qsizetype position = 0;
    for (const QString &phrase : phrases) {
        // Searching from the end of the previous match makes the phrases pass only in the given
        // order; each phrase is simplified to match the simplified text.
        const qsizetype found = loaded.text.indexOf(phrase.simplified(), position);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: ") + phrase));
        position = found + phrase.size();
    }
    // More images than listed are accepted; on failure the actual count is printed.
    QVERIFY2(loaded.images >= images, qPrintable(QString::number(loaded.images)));
    if (!href.isEmpty())
        QVERIFY2(loaded.hrefs.contains(href), qPrintable(loaded.hrefs.join(u' ')));
}

void TestRtfCorpus::readsEveryCorpusFile()
{
    // All .rtf files are read, and files not recognised as RTF are skipped here.
    const QStringList files = QDir(CorpusDir).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    for (const QString &file : files) {
        const QByteArray data = readCorpusFile(file);
        if (!RtfReader::isRtf(data))
            continue;
        const Loaded loaded = load(data);
        QVERIFY2(!loaded.text.contains(QLatin1String("\\'")), qPrintable(file));
        QVERIFY2(!loaded.text.contains(QLatin1String("\\u")), qPrintable(file));
    }
}

void TestRtfCorpus::plainTextIsTheDocumentsText()
{
    // Searching reads rich text without building a document: it must find
    // the words the page shows, in the same order.
    const auto words = [](QString text) {
        text.remove(QChar::ObjectReplacementCharacter); // pictures: undecodable ones are left out of documents
        return text.simplified();
    };
    const QStringList files = QDir(CorpusDir).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    int compared = 0;
    for (const QString &file : files) {
        const QByteArray data = readCorpusFile(file);
        if (!RtfReader::isRtf(data))
            continue;
        QTextDocument document;
        QVERIFY(RtfReader().read(data, &document));
        QString plain;
        QVERIFY(RtfReader().readPlainText(data, &plain));
        const QString fast = words(plain), full = words(document.toPlainText());
        // differ ends at the first differing character, and the failure message shows about 60
        // characters of each text around it.
        qsizetype differ = 0;
        while (differ < fast.size() && differ < full.size() && fast.at(differ) == full.at(differ))
            ++differ;
        QVERIFY2(fast == full, qPrintable(file + QStringLiteral(": ") + fast.mid(differ - 20, 60) + QStringLiteral(" | ")
                                          + full.mid(differ - 20, 60)));
        ++compared;
    }
    // Guards against passing with nothing compared when no file is recognised as RTF.
    QVERIFY(compared > 0);
    QString plain;
    RtfReader reader;
    // readPlainText must refuse input that is not RTF and report why through errorString.
    QVERIFY(!reader.readPlainText("plain words", &plain));
    QVERIFY(!reader.errorString().isEmpty());
}

void TestRtfCorpus::leavesNonRtfFilesToThePlainTextPath()
{
    // Both files must be turned down by isRtf so the plain-text path handles them; files absent
    // from the corpus are skipped silently.
    for (const char *file : {"adversarial_empty_file.rtf", "adversarial_pandoc_fragment_no_rtf1_header.rtf"}) {
        const QString name = QString::fromLatin1(file);
        if (!QFile::exists(CorpusDir + u'/' + name))
            continue;
        QVERIFY2(!RtfReader::isRtf(readCorpusFile(name)), file);
    }
}

QTEST_MAIN(TestRtfCorpus)
#include "tst_rtfcorpus.moc"
