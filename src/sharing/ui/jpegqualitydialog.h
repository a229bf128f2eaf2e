// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

/**
 * "JPEG Quality Setting": asks the quality of a JPEG file to write with a
 * number box and a track bar that follow each other, and offers to stop
 * asking (TdlgJPEG).
 */
class JpegQualityDialog : public QDialog
{
    Q_OBJECT
public:
    /** The question of the top label when none is given. */
    static QString defaultQuestion() { return QStringLiteral("What quality setting would you like to use for this image?"); }

    JpegQualityDialog(const QString &question, int quality, QWidget *parent = nullptr);

    /** The chosen quality: the track bar's position. */
    int quality() const;
    /** "Do not prompt me.  Always use this setting when saving JPEGs". */
    bool alwaysUseThis() const;

    QLineEdit *numberBox() const { return m_number; }
    QSlider *trackBar() const { return m_track; }
    QCheckBox *alwaysBox() const { return m_always; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void numberEdited(const QString &text);
    void trackMoved(int value);

    QLabel *m_question;
    QLineEdit *m_number;
    QSlider *m_track;
    QCheckBox *m_always;
};
