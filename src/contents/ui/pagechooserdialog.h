// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class PageCellDelegate;
class PageList;
class PageListModel;
class PageThumbnailLoader;
class QCheckBox;
class QLabel;
class QListView;

/**
 * The page chooser: a modal list of the album's pages under a prompt that
 * gives back the page chosen. OK (the default button, also Enter) or a
 * double click on a page chooses it; Cancel or Esc chooses nothing (-1).
 * Typing the start of a page name moves to it.
 */
class PageChooserDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PageChooserDialog(QWidget *parent = nullptr);

    /** The pages to choose from (copied), with @p currentPage selected. */
    void setPages(const PageList &pages, int currentPage);
    void setPrompt(const QString &prompt);
    void setThumbnailLoader(PageThumbnailLoader *loader);
    void setPlaceholder(const QImage &picture);
    /** "Show Images of Album Pages": thumbnail rows or text rows. */
    void setShowThumbnails(bool show);
    bool showThumbnails() const;

    /** The page chosen: the selected page when the dialog closed with OK, else -1. */
    int chosenPage() const;

    QListView *listView() const { return m_list; }
    QCheckBox *thumbnailsCheck() const { return m_showThumbnails; }

private:
    void applyRowStyle(bool thumbnails);

    PageListModel *m_model = nullptr;
    PageCellDelegate *m_delegate = nullptr;
    QLabel *m_prompt = nullptr;
    QListView *m_list = nullptr;
    QCheckBox *m_showThumbnails = nullptr;
};
