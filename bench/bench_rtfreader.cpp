// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a 1 MB RTF document with pictures, against Qt's own HTML reader on
// the same content in the same run.
#include "page/objects/rtf/rtfreader.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTextDocument>

#include <cstdio>
#include <ctime>

namespace {

// Generates an RTF document of just over 1 MiB, with fonts, colours, lists, links, table rows and
// embedded PNG pictures. It reads that document once with RtfReader and exports the result as
// HTML, so both timed paths build the same content. It then times RtfReader::read against
// QTextDocument::setHtml on that HTML, taking the best of five processor-time runs for each, and
// prints the ratio.
QByteArray noisyPng(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = (x * 3 + y * 5) % 256 * 0x010101 + (random.generate() & 0x0F);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray makeDocument()
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                     "{\\f1\\froman\\fcharset238 Times New Roman CE;}{\\f2\\fcharset2 Symbol;}}"
                     "{\\colortbl;\\red0\\green0\\blue0;\\red200\\green0\\blue0;\\red0\\green0\\blue200;}\n";
    int picture = 0;
    // The size is checked only before each paragraph, so the last paragraph carries the document a
    // little past 1024 * 1024 bytes.
    for (int paragraph = 0; rtf.size() < 1024 * 1024; ++paragraph) {
        rtf += "\\pard\\sa120\\li360\\fi-360{\\pntext\\f2\\'b7\\tab}\\f0\\fs22 Paragraph ";
        rtf += QByteArray::number(paragraph);
        rtf += " with {\\b bold}, {\\i italic}, {\\ul underlined}, {\\cf2 red} and {\\f1 \\'9c\\'b9\\'e6} text, "
               "\\u8220?quoted\\u8221? words and a {\\field{\\*\\fldinst HYPERLINK \"http://example.com/\"}"
               "{\\fldrslt link}}. Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod "
               "tempor incididunt ut labore et dolore magna aliqua.\\par\n";
        // Paragraph 0 matches both tests, so it gets a table row and a picture. After that, every
        // 10th paragraph gets a row and every 40th a picture.
        if (paragraph % 10 == 0) {
            rtf += "\\trowd\\cellx3000\\cellx6000\\pard\\intbl cell one\\cell cell two\\cell\\row\\pard\n";
        }
        if (paragraph % 40 == 0) {
            rtf += "{\\pict\\pngblip\\picw160\\pich120\\picwgoal2400\\pichgoal1800\n";
            // The pre-increment gives each picture its own seed, starting at 1. The hex text is
            // then written in lines of 128 characters.
            const QByteArray hex = noisyPng(160, 120, quint32(++picture)).toHex();
            for (qsizetype i = 0; i < hex.size(); i += 128)
                rtf += hex.mid(i, 128) + '\n';
            rtf += "}\\par\n";
        }
    }
    rtf += "}";
    return rtf;
}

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

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QByteArray rtf = makeDocument();

    QString html;
    {
        QTextDocument document;
        RtfReader().read(rtf, &document);
        html = document.toHtml();
    }
    // Each run builds a new QTextDocument, so creating the document counts in both timings alike.
    const double rtfTime = bestMilliseconds(5, [&] {
        QTextDocument document;
        RtfReader().read(rtf, &document);
    });
    const double htmlTime = bestMilliseconds(5, [&] {
        QTextDocument document;
        document.setHtml(html);
    });
    std::printf("RTF %.0f KB with pictures: %.1f ms CPU; same content through QTextDocument::setHtml "
                "(%.0f KB): %.1f ms; ratio %.2f\n",
                rtf.size() / 1024.0, rtfTime, html.size() / 1024.0, htmlTime, rtfTime / htmlTime);
    return 0;
}
