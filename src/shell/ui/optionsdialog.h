// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

#include "shell/settings.h"

class MessageService;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

/**
 * The options dialog (TdlgOptions): the reader's settings on two tabs,
 * "Viewing" and "Other". It edits a copy; applyTo() hands the choices back
 * after OK, and Cancel, Esc or the close box leave the settings as they
 * were. The toolbar look and button size are the two choices the window
 * applies at once; the others are read where they are used.
 */
class OptionsDialog : public QDialog
{
    Q_OBJECT
public:
    /** Lists the media file extensions this system plays (the detect button). */
    using FormatDetector = std::function<QStringList()>;

    /** The help topics of the two tabs. */
    static QString viewingHelpTopic() { return QStringLiteral("index42.htm"); }
    static QString otherHelpTopic() { return QStringLiteral("index43.htm"); }

    /** @p applicationTitle names the program in the detection messages. */
    OptionsDialog(const Settings &settings, MessageService &messages, const QString &applicationTitle,
                  QWidget *parent = nullptr);
    ~OptionsDialog() override;

    /** Replaces the GStreamer query of the detect button (tests). */
    void setFormatDetector(FormatDetector detector) { m_detector = std::move(detector); }

    /** Copies every control into its setting (the OK button); settings the dialog does not show stay. */
    void applyTo(Settings &settings) const;

    /** Runs the media-format detection and says what it found (btndetectformatsClick). */
    void detectFormats();

Q_SIGNALS:
    /** The Help button: the topic of the tab on display. */
    void helpRequested(const QString &topic);

private:
    QWidget *createViewingTab();
    QWidget *createOtherTab();
    void fill(const Settings &settings);
    void onSliderMoved(int position);
    void onExtendedFormatsClicked(bool checked);
    void onLoadWarningClicked(bool checked);
    void onHelp();
    int chosenSpeedPercent() const;

    MessageService &m_messages;
    QString m_applicationTitle;
    FormatDetector m_detector;
    bool m_shown = false;

    int m_storedSpeedPercent = 0;
    bool m_speedMoved = false;
    QString m_supportedFormats;
    int m_storedImageQuality = 0;
    int m_storedSkin = 0;

    QTabWidget *m_tabs = nullptr;
    QSlider *m_speedSlider = nullptr;
    QLineEdit *m_speedText = nullptr;
    QCheckBox *m_alwaysLoop = nullptr;
    QCheckBox *m_videosInOwnWindow = nullptr;
    QCheckBox *m_extendedFormats = nullptr;
    QPushButton *m_detectButton = nullptr;
    QComboBox *m_imageQuality = nullptr;
    QCheckBox *m_largeToolbar = nullptr;
    QCheckBox *m_loadWarning = nullptr;
    QCheckBox *m_chapterNamesOnly = nullptr;
    QCheckBox *m_progressDialog = nullptr;
    QCheckBox *m_addToShelf = nullptr;
    QComboBox *m_skin = nullptr;
};
