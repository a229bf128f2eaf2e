// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class MessageService;
class QCheckBox;
class QLabel;
class QPushButton;

/**
 * The quick help window shown at start-up: what the main toolbar buttons
 * do, next to look-alike buttons that only say they are for show, how to
 * open and right-click pictures, where more help is, and whether to show
 * this window at the next start.
 */
class QuickHelpDialog : public QDialog
{
    Q_OBJECT
public:
    /** @p applicationName is the program's display name ("Mavo Album Viewer" unless rebranded). */
    QuickHelpDialog(MessageService &messages, const QString &applicationName, QWidget *parent = nullptr);

    /** The maker's web site; the line inviting the reader there is hidden when empty or when @p hidden. */
    void setWebSite(const QString &address, bool hidden);
    void setShowOnStartUp(bool show);
    bool showOnStartUp() const;

    QCheckBox *startUpCheck() const { return m_startUp; }
    QLabel *webSiteLine() const { return m_webSite; }
    QPushButton *moreHelpButton() const { return m_moreHelp; }

Q_SIGNALS:
    /** "Always display this information on start up" changed (ShowViewingHelp). */
    void showOnStartUpChanged(bool show);
    /** The reader asked for the help file. */
    void helpRequested();

private:
    void demonstrationClicked();

    MessageService &m_messages;
    QLabel *m_webSite = nullptr;
    QCheckBox *m_startUp = nullptr;
    QPushButton *m_moreHelp = nullptr;
};
