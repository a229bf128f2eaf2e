// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an album package: the viewer's unpack (listing, checks, writing
// into a private folder) against `bsdtar -xf` of the same file, in the same
// run, on packages built here in a temporary folder:
//   small   the example album (or forty small files when it is not built)
//   large   an album of 400 photographs of 256 KB each (about 100 MB)
//   10k/40k entries of 1 KB each, which shows that the time grows in step
//           with the number of entries
// Each figure is the median of the rounds; the ratio is viewer / bsdtar.
// bsdtar's time includes starting the process, which the viewer's (measured
// inside this process) does not; "net" takes off bsdtar's start-up time,
// measured as `bsdtar --version`, for the stricter ratio.
//
// Usage: bench_package [rounds] [--no-many]
// Needs bsdtar (Debian package libarchive-tools).

#include "base/messageservice.h"
#include "storage/albumpackage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Entry {
    QByteArray name;
    QByteArray data;
};

bool writeZip(const QString &path, const std::vector<Entry> &entries)
{
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    bool ok = archive_write_open_filename(a, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    for (const Entry &e : entries) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, e.data.size());
        ok = ok && archive_write_header(a, entry) == ARCHIVE_OK
            && archive_write_data(a, e.data.constData(), size_t(e.data.size())) == e.data.size();
        archive_entry_free(entry);
    }
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

// Photograph-like bytes: mostly incompressible, as JPEG data is.
QByteArray photoBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator rng(seed);
    rng.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

std::vector<Entry> albumOf(int files, qsizetype size, const QByteArray &folder)
{
    std::vector<Entry> entries;
    entries.push_back({"Bench.alp", "[General]\r\nAlbumVersion=50\r\n"});
    for (int i = 0; i < files; ++i)
        entries.push_back({folder + QByteArray::number(i) + ".jpg", photoBytes(size, quint32(i))});
    return entries;
}

std::vector<Entry> exampleAlbum()
{
    const QDir dir(QStringLiteral(MAVO_EXAMPLE_DIR));
    std::vector<Entry> entries;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            entries.push_back({name.toUtf8(), f.readAll()});
    }
    if (entries.empty())
        return albumOf(40, 20000, "");
    return entries;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timeBsdtar(const QString &bsdtar, const QString &package, const QString &scratch)
{
    QDir(scratch).removeRecursively();
    QDir().mkpath(scratch);
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.start(bsdtar, {QStringLiteral("-xf"), package, QStringLiteral("-C"), scratch});
    p.waitForFinished(-1);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    QDir(scratch).removeRecursively();
    return p.exitCode() == 0 ? ms : -1;
}

double timeViewer(const QString &package, const QString &tempRoot)
{
    RecordingMessageService messages;
    AlbumPackage::Options options;
    options.tempRoot = tempRoot;
    QElapsedTimer timer;
    timer.start();
    AlbumPackage::UnpackResult result = AlbumPackage::unpack(package, messages, options);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (result.status != AlbumPackage::Status::Unpacked)
        return -1;
    result.album->dispose();
    return ms;
}

double timeStart(const QString &bsdtar)
{
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.start(bsdtar, {QStringLiteral("--version")});
    p.waitForFinished(-1);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = args.size() > 1 && args.at(1).toInt() > 0 ? args.at(1).toInt() : 7;
    const bool many = !args.contains(QStringLiteral("--no-many"));
    const QString bsdtar = QStandardPaths::findExecutable(QStringLiteral("bsdtar"));
    if (bsdtar.isEmpty()) {
        std::fprintf(stderr, "bench_package: bsdtar not found (Debian package libarchive-tools)\n");
        return 2;
    }
    QTemporaryDir work;
    const QString tempRoot = work.filePath(QStringLiteral("tmp"));
    QDir().mkpath(tempRoot);

    struct Case {
        const char *name;
        std::vector<Entry> entries;
    };
    std::vector<Case> cases;
    cases.push_back({"small", exampleAlbum()});
    cases.push_back({"large", albumOf(400, 256 * 1024, "photos/")});
    if (many) {
        cases.push_back({"10k entries", albumOf(10000, 1024, "many/")});
        cases.push_back({"40k entries", albumOf(40000, 1024, "many/")});
    }
    std::vector<double> starts;
    for (int i = 0; i < 2 * rounds + 1; ++i)
        starts.push_back(timeStart(bsdtar));
    const double start = median(starts);
    std::printf("bsdtar start-up: %.1f ms\n", start);
    std::printf("%-12s %8s %10s %12s %12s %7s %7s\n", "package", "entries", "size KB", "bsdtar ms", "viewer ms",
                "ratio", "net");
    int status = 0;
    for (Case &c : cases) {
        const QString package = work.filePath(QString::fromLatin1(c.name).replace(u' ', u'_') + ".alb");
        if (!writeZip(package, c.entries)) {
            std::fprintf(stderr, "bench_package: cannot write %s\n", c.name);
            return 2;
        }
        const qsizetype count = qsizetype(c.entries.size());
        c.entries.clear();
        std::vector<double> reference, ours;
        // Warm the page cache once, then alternate so both see the same conditions.
        timeBsdtar(bsdtar, package, work.filePath(QStringLiteral("bsdtar")));
        timeViewer(package, tempRoot);
        for (int i = 0; i < rounds; ++i) {
            reference.push_back(timeBsdtar(bsdtar, package, work.filePath(QStringLiteral("bsdtar"))));
            ours.push_back(timeViewer(package, tempRoot));
        }
        const double r = median(reference);
        const double o = median(ours);
        if (r < 0 || o < 0)
            status = 1;
        std::printf("%-12s %8lld %10lld %12.1f %12.1f %7.2f %7.2f\n", c.name, static_cast<long long>(count),
                    static_cast<long long>(QFileInfo(package).size() / 1024), r, o, o / r,
                    o / qMax(r - start, 0.001));
        std::fflush(stdout);
        QFile::remove(package);
    }
    return status;
}
