// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "find/albumtextsearch.h"
#include "find/findhit.h"

class MessageService;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class TextSearchRunner;

/**
 * The Find dialog: searches every page of the album for a word or phrase
 * and lists one hit per matching text; "Go to.." or a double-click on a hit
 * asks for its page (pageRequested) and closes the dialog. The search runs
 * off the window's thread: hits appear while it runs, the pages searched
 * are shown, and Cancel, Clear or closing the dialog stop it at once. The
 * dialog is meant to be made once and kept, so the last search text and its
 * results are there again the next time it opens (TdlgFind).
 */
class FindDialog : public QDialog
{
    Q_OBJECT
public:
    /** Data role of a result row holding its whole entry, key in braces included. */
    static constexpr int EntryRole = Qt::UserRole + 1;
    /** The help topic of the dialog. */
    static QString helpTopic() { return QStringLiteral("index30.htm"); }

    explicit FindDialog(MessageService &messages, QWidget *parent = nullptr);
    ~FindDialog() override;

    /**
     * The album to search. Results of another album are cleared (their
     * pages are not this album's); the search text stays.
     */
    void setSearch(const AlbumTextSearch &search);
    /** Shows or hides the Help button (hidden when the album asks for no help). */
    void setHelpVisible(bool visible);

    /** Starts a search for the search box's text (btnfindClick). */
    void find();
    /** Empties the search box and the results (BitBtn2Click). */
    void clear();
    /** Asks for the selected hit's page and closes (btngotoClick). */
    void goToSelected();

    bool isSearching() const;
    QStringList resultEntries() const;
    TextSearchRunner *runner() const { return m_runner; }

Q_SIGNALS:
    /** The reader chose a hit: open this page (through the idle pass, after the dialog has closed). */
    void pageRequested(int pageIndex);
    /** The Help button: show this topic. */
    void helpRequested(const QString &topic);

public Q_SLOTS:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void addHit(const FindHit &hit);
    void searchFinished(int hitCount, bool cancelled);
    void showProgress(int pagesSearched, int pageCount);
    void setSearching(bool searching);
    void updateButtons();
    void clearResults();
    void setHitCount(int count);

    MessageService &m_messages;
    TextSearchRunner *m_runner;
    QString m_searchedText;
    bool m_helpVisible = true;

    QLineEdit *m_searchBox;
    QPushButton *m_findButton;
    QPushButton *m_clearButton;
    QCheckBox *m_matchCase;
    QGroupBox *m_resultGroup;
    QListWidget *m_resultList;
    QProgressBar *m_progress;
    QPushButton *m_cancelButton;
    QPushButton *m_goToButton;
    QPushButton *m_helpButton;
    QPushButton *m_closeButton;
};
