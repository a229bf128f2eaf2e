// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QDialog>

class AlbumDocument;
class Launcher;
class MessageService;
class PageCellDelegate;
class PageListModel;
class PageThumbnailLoader;
class QCheckBox;
class QListView;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

/**
 * The album information dialog: the album's name, author, addresses and
 * description, the page on display, its permissions, and its table of
 * contents, from which a page can be opened. In its information form only
 * Close shows; in its contents form (a link asks for the album's contents)
 * OK and Cancel show and only the contents tab.
 */
class AlbumInfoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AlbumInfoDialog(MessageService &messages, QWidget *parent = nullptr);

    /** Shows @p album (read now; the dialog keeps no reference) with @p currentPage on display. */
    void setAlbum(const AlbumDocument &album, int currentPage);
    /** The information form (false) or the contents form (true). */
    void setContentsForm(bool contents);
    bool isContentsForm() const { return m_contentsForm; }
    /** Opens web pages and starts e-mails; without one the buttons do nothing. */
    void setLauncher(Launcher *launcher) { m_launcher = launcher; }
    /** Opens a page: true when it opened, which closes the dialog. */
    void setPageOpener(std::function<bool(int)> opener) { m_pageOpener = std::move(opener); }
    void setThumbnailLoader(PageThumbnailLoader *loader);
    void setPlaceholder(const QImage &picture);
    void setShowThumbnails(bool show);
    bool showThumbnails() const;

    QTabWidget *tabs() const { return m_tabs; }
    QListView *pageList() const { return m_pages; }
    /** The value field labelled @p caption ("Name:", "Current Page:", ...); null when there is none. */
    QWidget *field(const QString &caption) const;

public Q_SLOTS:
    void openWebPage();
    void sendMail();
    void showSecuritySettings();
    /** Opens the selected page of the contents tab, or says that none is selected. */
    void openSelectedPage();

private:
    void applyRowStyle(bool thumbnails);

    MessageService &m_messages;
    Launcher *m_launcher = nullptr;
    std::function<bool(int)> m_pageOpener;
    QTabWidget *m_tabs = nullptr;
    QWidget *m_infoTab = nullptr;
    QWidget *m_contentsTab = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_author = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_webPage = nullptr;
    QPlainTextEdit *m_contact = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QLineEdit *m_currentPage = nullptr;
    QListView *m_pages = nullptr;
    QCheckBox *m_showThumbnails = nullptr;
    PageListModel *m_model = nullptr;
    PageCellDelegate *m_delegate = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
    QString m_albumName;
    QString m_webAddress;
    QString m_emailAddress;
    QString m_security;
    bool m_contentsForm = false;
};
