// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/textclipboard.h"

#include "sharing/rtfwriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace TextClipboard {

std::unique_ptr<QMimeData> mimeData(const QTextDocument &document, const QTextCursor *selection)
{
    // A null cursor, or one with no selection, copies the whole document.
    const QTextDocumentFragment fragment = selection && selection->hasSelection()
        ? selection->selection()
        : QTextDocumentFragment(&document);
    auto data = std::make_unique<QMimeData>();
    data->setHtml(fragment.toHtml());
    const QByteArray rtf = RtfWriter::write(fragment);
    // Word processors look for either name.
    data->setData(QStringLiteral("text/rtf"), rtf);
    data->setData(QStringLiteral("application/rtf"), rtf);
    QString plain = fragment.toPlainText();
    // Non-breaking spaces become ordinary ones only in the plain text; the HTML and RTF keep them.
    plain.replace(QChar::Nbsp, u' ');
    data->setText(plain);
    return data;
}

// release hands the data's ownership to the clipboard; without a clipboard nothing is built.
void copy(const QTextDocument &document, const QTextCursor *selection)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setMimeData(mimeData(document, selection).release());
}

} // namespace TextClipboard
