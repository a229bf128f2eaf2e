// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QSlider;
class QSpinBox;

/**
 * "Custom Zoom": asks a zoom percentage with a number box (1-10000) and a
 * track bar that covers 1-100 % one by one and 105-600 % in steps of 5;
 * the two follow each other (TdlgZoom).
 */
class CustomZoomDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CustomZoomDialog(int current, QWidget *parent = nullptr);

    int percent() const;
    QSpinBox *numberBox() const { return m_number; }
    QSlider *trackBar() const { return m_track; }

    /** Shows the dialog; the chosen percentage, or -1 when cancelled (AskCustomZoom). */
    static int ask(int current, QWidget *parent);

private:
    QSpinBox *m_number;
    QSlider *m_track;
};
