// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

/**
 * The caption a multimedia display shows for a file without picture: white,
 * bold, centred and wrapped, across the panel a quarter of the way down.
 */
class MediaCaptionLabel : public QLabel
{
    Q_OBJECT
public:
    explicit MediaCaptionLabel(QWidget *panel);

    void setPointSize(int points);
    /** Follows the panel's size. */
    void place();
};
