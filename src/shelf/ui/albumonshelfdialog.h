// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QColor>
#include <QDialog>

#include "shelf/shelfslot.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class ShelfLocations;

/** The properties of one spine: the album it stands for and how it looks (TdlgAlbumOnShelf). */
class AlbumOnShelfDialog : public QDialog
{
    Q_OBJECT
public:
    /** Asks for an album file; gets the current path (resolved) and returns the chosen file or empty. */
    using AlbumChooser = std::function<QString(const QString &current)>;

    AlbumOnShelfDialog(const ShelfSlot &slot, bool adding, const ShelfLocations &locations, AlbumChooser chooser,
                       QWidget *parent = nullptr);

    /** The spine as the dialog now describes it. */
    ShelfSlot slot() const;

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *pathEdit() const { return m_path; }
    QCheckBox *wildcardBox() const { return m_wildcard; }
    QLineEdit *cdEdit() const { return m_cd; }
    QPushButton *okButton() const;
    QPushButton *browseButton() const { return m_browse; }

private:
    void updateState();
    void onWildcardToggled(bool on);
    void onBrowse();
    void chooseColor(QPushButton *button, QColor *color);
    static void showColor(QPushButton *button, const QColor &color);

    const ShelfLocations &m_locations;
    AlbumChooser m_chooser;
    QLabel *m_message = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_path = nullptr;
    QPushButton *m_browse = nullptr;
    QCheckBox *m_wildcard = nullptr;
    QPushButton *m_colorButton = nullptr;
    QSpinBox *m_height = nullptr;
    QComboBox *m_style = nullptr;
    QFontComboBox *m_font = nullptr;
    QPushButton *m_fontColorButton = nullptr;
    QSpinBox *m_fontSize = nullptr;
    QLineEdit *m_cd = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QColor m_color;
    QColor m_fontColor;
};
