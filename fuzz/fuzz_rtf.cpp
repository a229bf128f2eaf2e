// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the RTF reader; input without an RTF header gets one
// so that every run exercises the state machine.
#include "page/objects/rtf/rtfreader.h"
#include "page/objects/rtf/weblinks.h"

#include <QGuiApplication>
#include <QImage>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

namespace {

QImage renderMetafile(const QByteArray &data, MetafileKind, QSize goal)
{
    if (data.isEmpty())
        return {};
    QImage image(goal.isValid() ? goal.boundedTo(QSize(32, 32)).expandedTo(QSize(1, 1)) : QSize(4, 4),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!RtfReader::isRtf(input))
        input.prepend("{\\rtf1 ");
    RtfReader reader;
    reader.setMetafileRenderer(renderMetafile);
    QTextDocument document;
    reader.read(input, &document);
    linkifyWebAddresses(&document);
    (void)document.toPlainText();
    return 0;
}
