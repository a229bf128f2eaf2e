// SPDX-License-Identifier: GPL-3.0-or-later
#include "contents/ui/pagechooserdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "contents/contentsroles.h"
#include "contents/pagelistmodel.h"
#include "contents/ui/pagecelldelegate.h"
#include "storage/pagelist.h"

// One PageListModel and one delegate serve the list; the check box switches the delegate between
// text and thumbnail rows.
PageChooserDialog::PageChooserDialog(QWidget *parent)
    : QDialog(parent)
    , m_model(new PageListModel(this))
    , m_delegate(new PageCellDelegate(this))
    , m_prompt(new QLabel(this))
    , m_list(new QListView(this))
    , m_showThumbnails(new QCheckBox(tr("Show Images of Album Pages"), this))
{
    setWindowTitle(tr("Choose Page Dialog"));
    m_delegate->setGlyphs(style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon));
    m_prompt->setWordWrap(true);
    // Plain text, so a page name inside the prompt is never read as markup.
    m_prompt->setTextFormat(Qt::PlainText);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setToolTip(tr("Please select a page"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The buddy lets a mnemonic in the prompt move focus to the list.
    m_prompt->setBuddy(m_list);
    m_showThumbnails->setToolTip(tr("If checked thumbnails of your album pages will be displayed.  "
                                    "Otherwise the album name will be displayed"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click on a row accepts like OK; one on empty space gives an invalid index and does
    // nothing.
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            accept();
    });
    connect(m_showThumbnails, &QCheckBox::toggled, this, &PageChooserDialog::applyRowStyle);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_showThumbnails);
    layout->addWidget(buttons);
    resize(320, 420);
    m_list->setFocus();
}

void PageChooserDialog::setPages(const PageList &pages, int currentPage)
{
    m_model->setPages(pages);
    // An out-of-range currentPage, such as -1, gives an invalid index and leaves the list without
    // a current row.
    const QModelIndex current = m_model->index(currentPage);
    if (current.isValid()) {
        m_list->setCurrentIndex(current);
        m_list->scrollTo(current, QAbstractItemView::PositionAtCenter);
    }
}

void PageChooserDialog::setPrompt(const QString &prompt)
{
    m_prompt->setText(prompt);
}

void PageChooserDialog::setThumbnailLoader(PageThumbnailLoader *loader)
{
    m_model->setThumbnailLoader(loader);
}

void PageChooserDialog::setPlaceholder(const QImage &picture)
{
    m_delegate->setPlaceholder(picture);
}

void PageChooserDialog::setShowThumbnails(bool show)
{
    m_showThumbnails->setChecked(show);
    // Also called directly, since setChecked emits toggled only when the checked state changes.
    applyRowStyle(show);
}

bool PageChooserDialog::showThumbnails() const
{
    return m_showThumbnails->isChecked();
}

void PageChooserDialog::applyRowStyle(bool thumbnails)
{
    m_delegate->setStyle(thumbnails ? PageCellDelegate::Style::Thumbnail : PageCellDelegate::Style::Text);
    // The view keeps its row size; only a reset lays the rows out again, and it forgets the selection.
    const QModelIndex current = m_list->currentIndex();
    // The row and whether it was selected are captured before the reset.
    const bool selected = current.isValid() && m_list->selectionModel()->isSelected(current);
    const int row = current.row();
    m_list->reset();
    if (row >= 0) {
        const QModelIndex again = m_model->index(row);
        // The current row comes back, selected again only if it was before, so a current but
        // unselected row still makes chosenPage return -1.
        m_list->selectionModel()->setCurrentIndex(
            again, selected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
        m_list->scrollTo(again);
    }
}

int PageChooserDialog::chosenPage() const
{
    // A cancelled or closed dialog returns -1, whatever row is selected.
    if (result() != QDialog::Accepted)
        return -1;
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid() || !m_list->selectionModel()->isSelected(current))
        return -1;
    // The page comes from the PageIndex role, not from the row number.
    return current.data(ContentsRole::PageIndex).toInt();
}
