// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/mediacaptionlabel.h"

MediaCaptionLabel::MediaCaptionLabel(QWidget *panel)
    : QLabel(panel)
{
    // Changes made to copies of the palette and font take effect only when written back with
    // setPalette and setFont.
    QPalette captionPalette = palette();
    captionPalette.setColor(QPalette::WindowText, Qt::white);
    setPalette(captionPalette);
    QFont captionFont = font();
    captionFont.setBold(true);
    setFont(captionFont);
    // 14 points until the display sets a size from the file name's length.
    setPointSize(14);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    hide();
    place();
}

void MediaCaptionLabel::setPointSize(int points)
{
    QFont captionFont = font();
    captionFont.setPointSize(points);
    setFont(captionFont);
}

void MediaCaptionLabel::place()
{
    if (const QWidget *panel = parentWidget())
        setGeometry(0, panel->height() / 4, panel->width(), 150);
}
