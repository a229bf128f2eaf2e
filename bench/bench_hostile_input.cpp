// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile input against normal input of the same size, in the same run:
// rich text with one unbroken word against ordinary prose, and a metafile
// whose polyline record is full of garbage points against the same record
// with sound points.
#include "imaging/metafile/metafile.h"
#include "page/objects/rtf/richtextloader.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTextDocument>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

template<typename F>
double bestMilliseconds(int runs, F function)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        // Processor time, not wall time: the build machine is shared.
        const std::clock_t start = std::clock();
        function();
        best = qMin(best, double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC);
    }
    return best;
}

double layoutMilliseconds(const QByteArray &text)
{
    return bestMilliseconds(3, [&] {
        QTextDocument document;
        RichTextLoader().loadData(text, &document);
        document.setTextWidth(300);
        document.documentLayout()->documentSize();
    });
}

// The same word laid out as Qt is given it, without the breaks the loader puts in.
double unbrokenLayoutMilliseconds(const QByteArray &text)
{
    return bestMilliseconds(1, [&] {
        QTextDocument document;
        document.setPlainText(QString::fromLatin1(text));
        document.setTextWidth(300);
        document.documentLayout()->documentSize();
    });
}

void putU32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}

void record(QByteArray &records, int &count, quint32 type, const QList<quint32> &values)
{
    putU32(records, type);
    putU32(records, quint32(8 + 4 * values.size()));
    for (quint32 v : values)
        putU32(records, v);
    ++count;
}

// A 1600 x 1200 picture: a grid of rectangles and one polyline of 20000
// points with a four-pixel pen, the points a wave across the picture or, for
// the damaged file, random 16-bit coordinates.
QByteArray metafile(bool damaged)
{
    QByteArray records;
    int count = 0;
    record(records, count, 38, {1, 0, 4, 0, 0x800000});   // pen, four wide
    record(records, count, 37, {1});
    for (int y = 0; y < 1200; y += 40) {
        for (int x = 0; x < 1600; x += 40)
            record(records, count, 43, {quint32(x), quint32(y), quint32(x + 30), quint32(y + 30)});
    }
    QRandomGenerator random(7);
    QList<quint32> poly = {0, 0, 1599, 1199, 20000};
    for (int i = 0; i < 20000; ++i) {
        int x = i * 1600 / 20000, y = 600 + int(500 * std::sin(i / 300.0));
        if (damaged) {
            x = qint16(random.generate());
            y = qint16(random.generate());
        }
        poly.append(quint32(quint16(x)) | quint32(quint16(y)) << 16);
    }
    record(records, count, 87, poly);   // Polyline16
    QByteArray out;
    putU32(out, 1);
    putU32(out, 108);
    for (int v : {0, 0, 1599, 1199}) putU32(out, quint32(v));
    for (int v : {0, 0, 40000, 30000}) putU32(out, quint32(v));
    putU32(out, 0x464D4520);
    putU32(out, 0x10000);
    putU32(out, quint32(108 + records.size() + 20));
    putU32(out, quint32(count + 2));
    putU32(out, 4);
    for (int i = 0; i < 3; ++i) putU32(out, 0);
    for (int v : {1000, 1000, 250, 250}) putU32(out, quint32(v));
    for (int i = 0; i < 3; ++i) putU32(out, 0);
    putU32(out, 250000);
    putU32(out, 250000);
    out.append(records);
    for (quint32 v : {14u, 20u, 0u, 16u, 20u}) putU32(out, v);
    return out;
}

double drawMilliseconds(const QByteArray &data)
{
    const std::optional<Metafile> picture = Metafile::load(data);
    if (!picture)
        return -1;
    return bestMilliseconds(3, [&] { picture->toImage(QSize(1600, 1200), Qt::white); });
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);

    for (int kilobytes : {256, 1024}) {
        const qsizetype size = qsizetype(kilobytes) * 1024;
        const QByteArray word(size, 'w');
        QByteArray prose;
        while (prose.size() < size)
            prose += "Ordinary words of an album page, laid out line by line. ";
        prose.truncate(size);
        const double wordTime = layoutMilliseconds(word);
        const double proseTime = layoutMilliseconds(prose);
        std::printf("rich text %d KB, one unbroken word: %.1f ms CPU; ordinary prose of the same size: %.1f ms; "
                    "ratio %.2f\n",
                    kilobytes, wordTime, proseTime, wordTime / proseTime);
    }

    const QByteArray word(256 * 1024, 'w');
    std::printf("for reference, the 256 KB word laid out without breaks: %.1f ms CPU\n",
                unbrokenLayoutMilliseconds(word));

    const double sound = drawMilliseconds(metafile(false));
    const double damaged = drawMilliseconds(metafile(true));
    std::printf("metafile at 1600 x 1200, polyline of 20000 garbage points: %.1f ms CPU; the same with sound "
                "points: %.1f ms; ratio %.2f\n",
                damaged, sound, damaged / sound);
    return 0;
}
