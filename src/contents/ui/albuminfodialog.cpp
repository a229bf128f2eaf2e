// SPDX-License-Identifier: GPL-3.0-or-later
#include "contents/ui/albuminfodialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "base/messageservice.h"
#include "contents/albuminfotext.h"
#include "contents/contentsroles.h"
#include "contents/pagelistmodel.h"
#include "contents/ui/pagecelldelegate.h"
#include "navigation/launcher.h"
#include "storage/albumdocument.h"

namespace {

QLineEdit *readOnlyLine(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

QPlainTextEdit *readOnlyText(QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setTabChangesFocus(true);
    // The height cap keeps the two multi-line fields from taking over the form.
    edit->setMaximumHeight(80);
    return edit;
}

} // namespace

// The constructor builds the information tab and the contents tab and starts in the information
// form.
AlbumInfoDialog::AlbumInfoDialog(MessageService &messages, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_tabs(new QTabWidget(this))
    , m_model(new PageListModel(this))
    , m_delegate(new PageCellDelegate(this))
{
    setWindowTitle(tr("Album Information"));

    m_infoTab = new QWidget(m_tabs);
    auto *form = new QFormLayout;
    // The fields grow with the dialog's width.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_name = readOnlyLine(m_infoTab);
    m_author = readOnlyLine(m_infoTab);
    m_email = readOnlyLine(m_infoTab);
    m_webPage = readOnlyLine(m_infoTab);
    m_contact = readOnlyText(m_infoTab);
    m_description = readOnlyText(m_infoTab);
    m_currentPage = readOnlyLine(m_infoTab);
    form->addRow(tr("Name:"), m_name);
    form->addRow(tr("Author:"), m_author);
    form->addRow(tr("E-mail:"), m_email);
    form->addRow(tr("Web Page:"), m_webPage);
    form->addRow(tr("Contact Info:"), m_contact);
    form->addRow(tr("Description:"), m_description);
    form->addRow(tr("Current Page:"), m_currentPage);
    // Each button reads the texts that setAlbum() stored.
    auto *web = new QPushButton(tr("Go to the web page"), m_infoTab);
    auto *mail = new QPushButton(tr("Send an e-mail"), m_infoTab);
    auto *security = new QPushButton(tr("Album Security Settings..."), m_infoTab);
    connect(web, &QPushButton::clicked, this, &AlbumInfoDialog::openWebPage);
    connect(mail, &QPushButton::clicked, this, &AlbumInfoDialog::sendMail);
    connect(security, &QPushButton::clicked, this, &AlbumInfoDialog::showSecuritySettings);
    auto *infoButtons = new QHBoxLayout;
    infoButtons->addWidget(web);
    infoButtons->addWidget(mail);
    infoButtons->addStretch(1);
    infoButtons->addWidget(security);
    auto *infoLayout = new QVBoxLayout(m_infoTab);
    infoLayout->addLayout(form);
    infoLayout->addLayout(infoButtons);
    infoLayout->addStretch(1);

    // The contents tab lists the album's pages through PageListModel, painted by PageCellDelegate.
    m_contentsTab = new QWidget(m_tabs);
    m_pages = new QListView(m_contentsTab);
    m_pages->setModel(m_model);
    m_pages->setItemDelegate(m_delegate);
    m_pages->setToolTip(tr("Double click a page entry to display it"));
    // Rows cannot be edited, and at most one page is selected at a time.
    m_pages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pages->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row has the size of the first, so the view does not measure each row.
    m_pages->setUniformItemSizes(true);
    m_pages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pages->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Chapter rows and page rows get the style's folder and file icons.
    m_delegate->setGlyphs(style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon));
    // Double-clicking a row opens the page, as OK does.
    connect(m_pages, &QAbstractItemView::doubleClicked, this, &AlbumInfoDialog::openSelectedPage);
    m_showThumbnails = new QCheckBox(tr("Show Images of Album Pages"), m_contentsTab);
    m_showThumbnails->setToolTip(tr("If checked thumbnails of your album pages will be displayed.  "
                                    "Otherwise the album name will be displayed"));
    // Switching the check box changes the row style at once.
    connect(m_showThumbnails, &QCheckBox::toggled, this, &AlbumInfoDialog::applyRowStyle);
    auto *contentsLayout = new QVBoxLayout(m_contentsTab);
    contentsLayout->addWidget(m_pages, 1);
    contentsLayout->addWidget(m_showThumbnails);

    m_tabs->addTab(m_infoTab, tr("Album Information"));
    m_tabs->addTab(m_contentsTab, tr("Album Contents"));

    auto *buttons = new QDialogButtonBox(this);
    // All three buttons exist at all times; setContentsForm() shows either OK and Cancel or Close.
    m_ok = buttons->addButton(QDialogButtonBox::Ok);
    m_cancel = buttons->addButton(QDialogButtonBox::Cancel);
    m_close = buttons->addButton(QDialogButtonBox::Close);
    // OK opens the selected page; Cancel and Close only reject.
    connect(m_ok, &QPushButton::clicked, this, &AlbumInfoDialog::openSelectedPage);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buttons);
    resize(440, 460);
    setContentsForm(false);
}

// The raw name, web address and e-mail are kept for the buttons; the security text is built now
// from the record.
void AlbumInfoDialog::setAlbum(const AlbumDocument &album, int currentPage)
{
    const AlbumRecord &record = album.record();
    m_albumName = record.name;
    m_webAddress = record.authorWeb;
    m_emailAddress = record.authorEmail;
    m_security = AlbumInfoText::securitySettings(record);
    m_name->setText(record.name);
    m_author->setText(record.author);
    m_email->setText(record.authorEmail);
    m_webPage->setText(record.authorWeb);
    // The comma texts are shown with one item per line.
    m_contact->setPlainText(AlbumInfoText::commaTextItems(record.authorAddress).join(u'\n'));
    m_description->setPlainText(AlbumInfoText::commaTextItems(record.description).join(u'\n'));
    // The page-list count includes the cover; currentPage() takes it off.
    m_currentPage->setText(AlbumInfoText::currentPage(currentPage, album.pages().lineCount()));
    for (QLineEdit *line : {m_name, m_author, m_email, m_webPage, m_currentPage})
        line->setCursorPosition(0); // long values show their start
    // The model is reset before the row of the current page is selected and scrolled to; an index
    // outside the list selects nothing.
    m_model->setPages(album.pages());
    const QModelIndex current = m_model->index(currentPage);
    if (current.isValid()) {
        m_pages->setCurrentIndex(current);
        m_pages->scrollTo(current);
    }
}

// The contents form hides the information tab and makes OK the default; the information form shows
// Close as the default.
void AlbumInfoDialog::setContentsForm(bool contents)
{
    m_contentsForm = contents;
    m_ok->setVisible(contents);
    m_cancel->setVisible(contents);
    m_close->setVisible(!contents);
    m_ok->setDefault(contents);
    m_close->setDefault(!contents);
    m_tabs->setTabVisible(m_tabs->indexOf(m_infoTab), !contents);
    m_tabs->setCurrentWidget(contents ? m_contentsTab : m_infoTab);
}

QWidget *AlbumInfoDialog::field(const QString &caption) const
{
    // The field is found by its label's exact text, so the caption must include its colon, such as
    // "Name:"; an unknown caption gives null.
    const auto *form = m_infoTab->findChild<QFormLayout *>();
    if (!form)
        return nullptr;
    for (int row = 0; row < form->rowCount(); ++row) {
        const QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
        const auto *text = label ? qobject_cast<QLabel *>(label->widget()) : nullptr;
        if (text && text->text() == caption)
            return form->itemAt(row, QFormLayout::FieldRole)->widget();
    }
    return nullptr;
}

void AlbumInfoDialog::setThumbnailLoader(PageThumbnailLoader *loader)
{
    m_model->setThumbnailLoader(loader);
}

void AlbumInfoDialog::setPlaceholder(const QImage &picture)
{
    m_delegate->setPlaceholder(picture);
}

void AlbumInfoDialog::setShowThumbnails(bool show)
{
    // setChecked emits toggled only when the state changes, so the style is also applied here
    // directly.
    m_showThumbnails->setChecked(show);
    applyRowStyle(show);
}

bool AlbumInfoDialog::showThumbnails() const
{
    return m_showThumbnails->isChecked();
}

void AlbumInfoDialog::applyRowStyle(bool thumbnails)
{
    m_delegate->setStyle(thumbnails ? PageCellDelegate::Style::Thumbnail : PageCellDelegate::Style::Text);
    const int row = m_pages->currentIndex().row();
    // The view is reset so that rows are laid out again with the new height; the reset loses the
    // current index, so the saved row is selected and scrolled to again.
    m_pages->reset();
    if (row >= 0) {
        m_pages->setCurrentIndex(m_model->index(row));
        m_pages->scrollTo(m_model->index(row));
    }
}

void AlbumInfoDialog::openWebPage()
{
    // An empty address or no launcher does nothing, and no message is shown.
    if (m_webAddress.trimmed().isEmpty() || !m_launcher)
        return;
    const QString address = AlbumInfoText::webAddress(m_webAddress);
    if (address.isEmpty()) {
        // The message shows the address as it is stored, not with the added scheme.
        m_messages.information(QStringLiteral("The album's web page \"%1\" is not a web address.").arg(m_webAddress));
        return;
    }
    m_launcher->openUrl(QUrl(address));
}

void AlbumInfoDialog::sendMail()
{
    if (m_emailAddress.trimmed().isEmpty() || !m_launcher)
        return;
    // The mail's subject is "Regarding " followed by the album name, and its body is empty.
    m_launcher->composeMail(m_emailAddress.trimmed(), QStringLiteral("Regarding ") + m_albumName, QString());
}

void AlbumInfoDialog::showSecuritySettings()
{
    m_messages.information(m_security);
}

void AlbumInfoDialog::openSelectedPage()
{
    const QModelIndex current = m_pages->currentIndex();
    // A current index alone is not enough: the row must also be selected.
    if (!current.isValid() || !m_pages->selectionModel()->isSelected(current)) {
        m_messages.information(QStringLiteral("Please select the page you would like to go to."));
        return;
    }
    const int page = current.data(ContentsRole::PageIndex).toInt();
    // Without a page opener the dialog simply closes; with one, it closes only when the opener
    // returns true, and otherwise stays open.
    if (!m_pageOpener || m_pageOpener(page))
        accept();
}
