// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <archive.h>
#include <archive_entry.h>

#include "../support/examplealbumcopy.h"
#include "output/fontmatcher.h"
#include "output/mediaprober.h"

namespace {

/** One way of damaging a copy of the example album. */
enum class Damage {
    RemovePageFile,
    PageFileNotAPage,
    RemovePicture,
    PictureNotAPicture,
    MetafileNotAMetafile,
    RemoveRichText,
    RemoveBinding,
    PageLinkOutOfRange,
    AlbumLinkToMissingAlbum,
    MediaLinkToMissingFile,
    FontNotInstalled,
    SoundNotASound,
    // Turns one picture reference into a Windows path in another folder with the same file name;
    // damagedCopy expects an album-wide ambiguousPath finding.
    SameNameFromTwoFolders,
    // The only damage that yields a package: a zip of the album folder with one extra entry whose
    // name climbs out of the folder it is unpacked into.
    PackageEntryOutsideFolder,
};

} // namespace

// Registers Damage with Qt's meta-type system, which QTest::addColumn<Damage> and QFETCH need in
// order to store and read it.
Q_DECLARE_METATYPE(Damage)

class TestCheckCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void exampleAsBuiltReportsItsLostPicture();
    void intactAlbumChecksClean();
    void damagedCopy_data();
    void damagedCopy();
    void mediaCheckSkippedWithoutDiscoverer();
    void usageAndUnopenableAlbums_data();
    void usageAndUnopenableAlbums();
    void fontconfigBindings_data();
    void fontconfigBindings();
    void discovererReports_data();
    void discovererReports();

private:
    // Result of one child run. A default Run (status -1, no output, no findings) is what run()
    // returns after a timeout, so any status comparison then fails.
    struct Run {
        int status = -1;
        QByteArray out;
        QByteArray err;
        QJsonArray findings; ///< with --json
    };
    // Runs the built executable with args in a private environment; path, when given, replaces
    // PATH entirely.
    Run run(const QStringList &args, const QString &path = {});
    /** A copy of the example album with its deliberately lost picture put back. */
    QString intactCopy(const QString &folder);
    // Drops findings whose severity is "note". Anything else counts as a problem, including a
    // finding with no severity, since its toString() is empty.
    static QJsonArray problems(const QJsonArray &findings);
    // Damages the copy in folder in one way and returns the file to check (the album or a
    // package), or an empty string when the damage could not be made.
    QString applyDamage(Damage damage, const QString &folder, const QString &album);

    // Holds the config, data and cache folders handed to every child through the XDG variables;
    // all test functions of this case share it.
    QTemporaryDir m_home;
};

void TestCheckCommand::initTestCase()
{
    // MAVOVIEW_PATH and MAVO_EXAMPLE_DIR come from the build; without the executable or the
    // example album no later test can run.
    QVERIFY(QFile::exists(QStringLiteral(MAVOVIEW_PATH)));
    QVERIFY(QFile::exists(QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp")));
}

TestCheckCommand::Run TestCheckCommand::run(const QStringList &args, const QString &path)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
    env.insert("XDG_DATA_HOME", m_home.filePath("data"));
    env.insert("XDG_CACHE_HOME", m_home.filePath("cache"));
    // Both display variables are removed, so the check runs with no display at all.
    env.remove("QT_QPA_PLATFORM"); // no display needed
    env.remove("DISPLAY");
    // An empty path keeps the inherited PATH. A non-empty one replaces it, which is how a test
    // hides tools from the child.
    if (!path.isEmpty())
        env.insert("PATH", path);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MAVOVIEW_PATH), args);
    // A check gets three minutes (180000 ms); past that the child's output is ignored and the
    // default Run is returned.
    if (!p.waitForFinished(180000))
        return {};
    Run r{p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError(), {}};
    // Findings are parsed only for --json runs. Output that is not a JSON array leaves findings
    // empty.
    if (args.contains(QStringLiteral("--json")))
        r.findings = QJsonDocument::fromJson(r.out).array();
    return r;
}

QString TestCheckCommand::intactCopy(const QString &folder)
{
    const QString album = copyExampleAlbum(folder);
    // copyExampleAlbum returns an empty string on failure. Copying beach.jpg to lost-photo.jpg
    // supplies the one picture the example lacks. QFile::copy also fails when the target already
    // exists, so folder must not already hold lost-photo.jpg.
    if (album.isEmpty() || !QFile::copy(QDir(folder).filePath("beach.jpg"), QDir(folder).filePath("lost-photo.jpg")))
        return QString();
    return album;
}

QJsonArray TestCheckCommand::problems(const QJsonArray &findings)
{
    QJsonArray result;
    for (const QJsonValue &f : findings) {
        if (f["severity"].toString() != u"note")
            result.append(f);
    }
    return result;
}

namespace {

bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // Truncates first and succeeds only when every byte was written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // An unreadable file yields the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/**
 * Replaces the first run of lines @p from in a text file by @p to; false when
 * the file has no such lines. Album files end their lines in CR LF.
 */
bool replaceLines(const QString &path, const QStringList &from, const QStringList &to)
{
    // Splitting on CR LF keeps a trailing empty element when the file ends in CR LF, so joining
    // restores that ending. For "A\r\nB\r\n" the list is A, B and an empty string.
    QStringList lines = QString::fromUtf8(readBytes(path)).split(QStringLiteral("\r\n"));
    // The window slides while it still fits: a three-line from in a ten-line file is tried at i =
    // 0 to 7. An empty from matches at i = 0 and only inserts to at the top.
    for (qsizetype i = 0; i + from.size() <= lines.size(); ++i) {
        if (lines.mid(i, from.size()) != from)
            continue;
        lines.remove(i, from.size());
        for (qsizetype j = 0; j < to.size(); ++j)
            lines.insert(i + j, to.at(j));
        // Only the first match is replaced. The file is rewritten at once and the write's result
        // is returned.
        return writeBytes(path, lines.join(QStringLiteral("\r\n")).toUtf8());
    }
    return false;
}

// 4096 bytes from a fixed formula, so every run writes the same content into the damaged file.
QByteArray garbage()
{
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += char((i * 37 + 11) & 0xff);
    return bytes;
}

// Writes a zip holding every plain file of folder at the top level, plus one extra entry named
// extraName. Names are stored exactly as given, so "../escaped.txt" stays a path that leads out of
// the folder it is unpacked into.
bool zipFolder(const QString &folder, const QString &zipPath, const QByteArray &extraName)
{
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    // Failing to create the archive file is the only case reported as false.
    if (archive_write_open_filename(a, QFile::encodeName(zipPath).constData()) != ARCHIVE_OK) {
        archive_write_free(a);
        return false;
    }
    QList<QPair<QByteArray, QByteArray>> entries;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        entries.append({name.toUtf8(), readBytes(QDir(folder).filePath(name))});
    entries.append({extraName, QByteArray("not for the album's folder")});
    for (const auto &[name, data] : entries) {
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname(e, name.constData());
        archive_entry_set_size(e, data.size());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_write_header(a, e);
        archive_write_data(a, data.constData(), size_t(data.size()));
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    return true;
}

} // namespace

// Each case touches one file of the copy. For the line edits, done stays false when the expected
// lines are not found, and that becomes an empty result.
QString TestCheckCommand::applyDamage(Damage damage, const QString &folder, const QString &album)
{
    const QDir dir(folder);
    const auto file = [&](const char *name) { return dir.filePath(QLatin1String(name)); };
    bool done = false;
    switch (damage) {
    // Example0003.pag is still named in the page index but no longer exists, so damagedCopy
    // expects missingPage on page 3.
    case Damage::RemovePageFile: done = QFile::remove(file("Example0003.pag")); break;
    case Damage::PageFileNotAPage: done = writeBytes(file("Example0004.pag"), garbage()); break;
    case Damage::RemovePicture: done = QFile::remove(file("beach.jpg")); break;
    case Damage::PictureNotAPicture:
        // Keeps only the first 200 bytes of the picture, so the file exists but cannot be decoded.
        done = writeBytes(file("harbour.jpg"), readBytes(file("harbour.jpg")).left(200));
        break;
    case Damage::MetafileNotAMetafile: done = writeBytes(file("sun.wmf"), garbage()); break;
    case Damage::RemoveRichText: done = QFile::remove(file("sunset.rtf")); break;
    case Damage::RemoveBinding: done = QFile::remove(file("Binding.png")); break;
    // The linked page goes from 3 to 40, past the album's last page. The finding names no file,
    // and its empty expected file matches any reported one.
    case Damage::PageLinkOutOfRange:
        done = replaceLines(file("Example0008.pag"), {"LinkType=0", "LinkRelatedFile=", "LinkLinkedPage=3"},
                            {"LinkType=0", "LinkRelatedFile=", "LinkLinkedPage=40"});
        break;
    // The lines of a web link are replaced by a link naming C:\Albums\Winter.alp, a file no copy
    // holds.
    case Damage::AlbumLinkToMissingAlbum:
        done = replaceLines(file("Example0008.pag"), {"LinkType=23", "LinkRelatedFile=http://www.example.org"},
                            {"LinkType=21", "LinkRelatedFile=C:\\Albums\\Winter.alp"});
        break;
    case Damage::MediaLinkToMissingFile:
        done = replaceLines(file("Example0013.pag"), {"LinkRelatedFile=tune.wav"}, {"LinkRelatedFile=gone.wav"});
        break;
    case Damage::FontNotInstalled:
        // The typeface name is one that no installed font carries, so damagedCopy expects
        // substitutedFont on page 1.
        done = replaceLines(file("Example0001.pag"), {"FontName=DejaVu Sans"}, {"FontName=Mavo Missing Typeface"});
        break;
    case Damage::SoundNotASound: done = writeBytes(file("tune.wav"), garbage()); break;
    case Damage::SameNameFromTwoFolders:
        done = replaceLines(file("Example0009.pag"), {"FileName=sunset.jpg"}, {"FileName=D:\\Holiday 2003\\sunset.jpg"});
        break;
    case Damage::PackageEntryOutsideFolder: {
        // The package is written in the parent of folder, beside the album folder rather than
        // inside it, and its path, not the album's, is returned for checking.
        const QString package = QDir(folder + QStringLiteral("/..")).absoluteFilePath("Example.alb");
        return zipFolder(folder, package, "../escaped.txt") ? package : QString();
    }
    }
    // For every other case the album path is returned only if the damage was actually made.
    return done ? album : QString();
}

// Checks the example album as shipped: exit status 1, exactly one non-note finding, and a
// windowsPaths note among all findings.
void TestCheckCommand::exampleAsBuiltReportsItsLostPicture()
{
    // The example album shows the placeholder of a picture whose file is gone on purpose.
    const Run r = run({"--check", MAVO_EXAMPLE_DIR "/Example.alp", "--json"});
    QCOMPARE(r.status, 1);
    const QJsonArray found = problems(r.findings);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.at(0)["kind"].toString(), QStringLiteral("missingFile"));
    QCOMPARE(found.at(0)["page"].toInt(), 5);
    QCOMPARE(found.at(0)["file"].toString(), QStringLiteral("lost-photo.jpg"));
    // Its Windows paths are found by file name, which is worth a note only.
    bool windowsNote = false;
    // Notes are filtered out by problems(), so the whole findings list is searched here.
    for (const QJsonValue &f : r.findings)
        windowsNote = windowsNote || f["kind"].toString() == u"windowsPaths";
    QVERIFY(windowsNote);
}

// With the lost picture put back, text and JSON runs must both exit 0 with no error or risk lines.
// Notes may remain.
void TestCheckCommand::intactAlbumChecksClean()
{
    QTemporaryDir dir;
    const QString album = intactCopy(dir.path());
    QVERIFY(!album.isEmpty());
    const Run text = run({"--check", album});
    QCOMPARE(text.status, 0);
    QVERIFY2(!text.out.contains("error:") && !text.out.contains("risk:"), text.out.constData());
    QCOMPARE(text.err, QByteArray());

    const Run json = run({"--check", "--json", album});
    QCOMPARE(json.status, 0);
    QCOMPARE(problems(json.findings), QJsonArray());
    // The text form is the JSON form, one line a finding.
    QCOMPARE(text.out.count('\n'), qsizetype(json.findings.size()));
}

// A page of -1 marks a finding about the album as a whole rather than one page. The file column is
// matched as a suffix of the reported path.
void TestCheckCommand::damagedCopy_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("file");

    QTest::newRow("page file removed") << Damage::RemovePageFile << "missingPage" << 3 << "Example0003.pag";
    QTest::newRow("page file holds no page") << Damage::PageFileNotAPage << "unreadablePage" << 4
                                             << "Example0004.pag";
    QTest::newRow("picture removed") << Damage::RemovePicture << "missingFile" << 4 << "beach.jpg";
    QTest::newRow("picture cut short") << Damage::PictureNotAPicture << "undecodablePicture" << 3 << "harbour.jpg";
    QTest::newRow("metafile damaged") << Damage::MetafileNotAMetafile << "undecodablePicture" << 14 << "sun.wmf";
    QTest::newRow("rich text removed") << Damage::RemoveRichText << "missingFile" << 9 << "sunset.rtf";
    QTest::newRow("binding picture removed") << Damage::RemoveBinding << "missingFile" << -1 << "Binding.png";
    // The expected file is empty, and every string ends with the empty string, so this row checks
    // only kind and page.
    QTest::newRow("link past the last page") << Damage::PageLinkOutOfRange << "brokenPageLink" << 8 << "";
    QTest::newRow("link to a missing album") << Damage::AlbumLinkToMissingAlbum << "missingAlbum" << 8
                                             << "C:\\Albums\\Winter.alp";
    QTest::newRow("link to a missing sound") << Damage::MediaLinkToMissingFile << "missingLinkedFile" << 13
                                             << "gone.wav";
    QTest::newRow("font not installed") << Damage::FontNotInstalled << "substitutedFont" << 1
                                        << "Mavo Missing Typeface";
    QTest::newRow("sound not playable") << Damage::SoundNotASound << "unplayableMedia" << 13 << "tune.wav";
    QTest::newRow("one name, two folders") << Damage::SameNameFromTwoFolders << "ambiguousPath" << -1
                                           << "sunset.jpg";
    QTest::newRow("package entry outside its folder") << Damage::PackageEntryOutsideFolder << "unsafeEntry" << -1
                                                      << "../escaped.txt";
}

void TestCheckCommand::damagedCopy()
{
    QFETCH(Damage, damage);
    QFETCH(QString, kind);
    QFETCH(int, page);
    QFETCH(QString, file);
    // These two findings depend on external tools, so their rows are skipped rather than failed
    // where the tools are absent.
    if (damage == Damage::SoundNotASound && QStandardPaths::findExecutable("gst-discoverer-1.0").isEmpty())
        QSKIP("gst-discoverer-1.0 is not installed");
    if (damage == Damage::FontNotInstalled && QStandardPaths::findExecutable("fc-match").isEmpty())
        QSKIP("fontconfig's tools are not installed");

    QTemporaryDir dir;
    // The album goes into an "album" subfolder so the package case can put Example.alb one level
    // up and still stay inside the temporary directory.
    const QString folder = dir.filePath("album");
    QVERIFY(QDir().mkpath(folder));
    const QString intact = intactCopy(folder);
    QVERIFY(!intact.isEmpty());
    const QString album = applyDamage(damage, folder, intact);
    QVERIFY2(!album.isEmpty(), "the damage could not be made");

    const Run r = run({"--check", album, "--json"});
    QCOMPARE(r.status, 1);
    const QJsonArray found = problems(r.findings);
    QVERIFY2(!found.isEmpty(), r.out.constData());
    bool expected = false;
    for (const QJsonValue &f : found) {
        // One fault per copy: nothing else is reported.
        QVERIFY2(f["kind"].toString() == kind, QJsonDocument(f.toObject()).toJson().constData());
        // endsWith lets a bare expected name match a reported absolute path. At least one finding
        // must match both page and file.
        expected = expected || (f["page"].toInt() == page && f["file"].toString().endsWith(file));
    }
    QVERIFY2(expected, r.out.constData());

    // The text form names the same finding on a line of its own.
    const Run text = run({"--check", album});
    QCOMPARE(text.status, 1);
    // Page rows look for "page N" on an error or risk line and album rows look for "album: "; page
    // 13 gives "page 13".
    const QString where = page < 0 ? QStringLiteral("album: ") : QStringLiteral("page %1").arg(page);
    const QStringList lines = QString::fromUtf8(text.out).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                         [&](const QString &line) {
                             return (line.startsWith(u"error: ") || line.startsWith(u"risk: "))
                                 && line.contains(where);
                         }),
             text.out.constData());
}

// PATH holds only links to the fontconfig tools, so gst-discoverer-1.0 cannot be found. The
// unplayable tune.wav must then pass with exit status 0 and a checkSkipped note naming the
// discoverer.
void TestCheckCommand::mediaCheckSkippedWithoutDiscoverer()
{
    QTemporaryDir dir;
    const QString album = intactCopy(dir.path());
    QVERIFY(!album.isEmpty());
    // A search path with fontconfig's tools only.
    QTemporaryDir tools;
    for (const char *name : {"fc-match", "fc-pattern"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        // A tool this system lacks is simply not linked.
        if (!found.isEmpty())
            QVERIFY(QFile::link(found, tools.filePath(QLatin1String(name))));
    }
    QVERIFY(writeBytes(dir.filePath("tune.wav"), garbage())); // unplayable, but nobody can tell
    const Run r = run({"--check", "--json", album}, tools.path());
    QCOMPARE(r.status, 0);
    QCOMPARE(problems(r.findings), QJsonArray());
    bool noted = false;
    for (const QJsonValue &f : r.findings)
        noted = noted || (f["kind"].toString() == u"checkSkipped" && f["text"].toString().contains("gst-discoverer"));
    QVERIFY2(noted, r.out.constData());
}

// Each row must end with exit status 2, nothing on standard output, and the message somewhere on
// standard error.
void TestCheckCommand::usageAndUnopenableAlbums_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    QTest::newRow("no album") << QStringList{"--check"} << "--check needs one album";
    QTest::newRow("two albums") << QStringList{"--check", "a.alp", "b.alp"} << "--check needs one album";
    QTest::newRow("unknown option") << QStringList{"--check", "a.alp", "--fix"} << "unexpected argument --fix";
    // After "--", even a name starting with a dash is taken as the album, so the run fails to
    // locate it instead of rejecting it as an option.
    QTest::newRow("album after --, not an option") << QStringList{"--check", "--json", "--", "--odd.alp"}
                                                   << "could not be located";
    QTest::newRow("missing album") << QStringList{"--check", "/nonexistent/Album.alp"} << "could not be located";
    QTest::newRow("not an album") << QStringList{"--check", MAVO_EXAMPLE_DIR "/Example0001.pag"}
                                  << "holds no album";
}

void TestCheckCommand::usageAndUnopenableAlbums()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run r = run(args);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(r.err.contains(message.toUtf8()), r.err.constData());
}

// Text in the form of a fontconfig pattern dump goes straight to FontMatcher::strongFamilies. By
// the rows, family names marked (s) or (=) are kept in order, names marked (w) are dropped, and
// lines for other elements such as style are ignored.
void TestCheckCommand::fontconfigBindings_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("strong");

    QTest::newRow("metric aliases strong, fallbacks weak")
        << "Pattern has 1 elts (size 16)\n\tfamily: \"Arial\"(s) \"Liberation Sans\"(s) \"Helvetica\"(w) "
           "\"DejaVu Sans\"(w)\n"
        << QStringList{"Arial", "Liberation Sans"};
    QTest::newRow("same binding counts") << "\tfamily: \"Calibri\"(s) \"Carlito\"(=) \"sans-serif\"(w)\n"
                                         << QStringList{"Calibri", "Carlito"};
    QTest::newRow("no alias") << "\tfamily: \"Comic Sans MS\"(s) \"cursive\"(w)\n" << QStringList{"Comic Sans MS"};
    QTest::newRow("other elements ignored") << "\tstyle: \"Bold\"(s)\n\tfamily: \"X\"(s)\n" << QStringList{"X"};
}

void TestCheckCommand::fontconfigBindings()
{
    QFETCH(QString, output);
    QFETCH(QStringList, strong);
    QCOMPARE(FontMatcher::strongFamilies(output), strong);
}

// Reports in the form gst-discoverer-1.0 prints go straight to MediaProber::verdictOf. By the
// rows, a stream error gives "GStreamer cannot read it: " plus the trimmed line after the error
// line, and a missing plug-in gives "missing plug-ins: " plus the trimmed plug-in line.
void TestCheckCommand::discovererReports_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("playable");
    QTest::addColumn<QString>("reason");

    QTest::newRow("playable") << "Analyzing file:///a.wav\nDone discovering file:///a.wav\n\nProperties:\n"
                                 "  Duration: 0:00:02.4\n  audio #0: WAV\n"
                              << true << "";
    QTest::newRow("unknown data") << "Analyzing file:///a.wav\nDone discovering file:///a.wav\n"
                                     "An error was encountered while discovering the file\n"
                                     " Could not determine type of stream.\n\n"
                                  << false << "GStreamer cannot read it: Could not determine type of stream.";
    QTest::newRow("missing decoder") << "Done discovering file:///a.wmv\nMissing plugins\n"
                                        " (gstreamer|1.0|gst-discoverer-1.0|Windows Media Video 9 decoder|decoder-video/x-wmv)\n"
                                     << false
                                     << "missing plug-ins: (gstreamer|1.0|gst-discoverer-1.0|Windows Media Video 9 "
                                        "decoder|decoder-video/x-wmv)";
}

void TestCheckCommand::discovererReports()
{
    QFETCH(QString, report);
    QFETCH(bool, playable);
    QFETCH(QString, reason);
    const MediaProber::Verdict verdict = MediaProber::verdictOf(report);
    QCOMPARE(verdict.playable, playable);
    QCOMPARE(verdict.reason, reason);
}

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "tst_checkcommand.moc"
