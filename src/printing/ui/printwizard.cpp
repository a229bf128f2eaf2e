// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/ui/printwizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

#include "base/messageservice.h"
#include "imaging/imageservice.h"
#include "page/objects/pageobjectlist.h"
#include "page/objects/picture/pictureobject.h"
#include "printing/objectprinter.h"
#include "printing/pagerenderer.h"
#include "printing/pageprintjob.h"
#include "printing/pagethumbnails.h"
#include "printing/printlayout.h"
#include "printing/printquality.h"
#include "printing/ui/printprogressdialog.h"
#include "storage/albumdocument.h"

using PrintSelection::Choice;
using PrintSelection::PrintedObject;

namespace {

// The side length of the square preview frame; picture previews are also scaled to fit within it.
constexpr int PreviewAreaSize = 240;

// Any other kind maps to None, which keeps the object choice disabled.
PrintedObject printableKind(const PageObject *object)
{
    if (!object)
        return PrintedObject::None;
    switch (object->record().kind) {
    case ::ObjectKind::Image: return PrintedObject::Picture;
    case ::ObjectKind::RichText: return PrintedObject::Text;
    case ::ObjectKind::Html: return PrintedObject::WebPage;
    default: return PrintedObject::None;
    }
}

QSpinBox *spinBox(QWidget *parent, const QString &name, int minimum, int maximum, int value)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption, bool checked)
{
    auto *check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    check->setChecked(checked);
    return check;
}

} // namespace

// The progress window is a child of the wizard and non-modal, so it stays usable while a job runs
// inside okClicked.
PrintWizard::PrintWizard(MessageService &messages, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("dlgPrinter"));
    setWindowTitle(QStringLiteral("Print Wizard"));
    m_progress = new PrintProgressDialog(messages, this);
    m_progress->setModal(false);
    // The controls must exist before fillPrinters, because it calls printerChanged, which reads
    // them.
    buildControls();
    fillPrinters();
}

PrintWizard::~PrintWizard() = default;

void PrintWizard::buildControls()
{
    auto *choices = new QGroupBox(this);
    m_printAlbum = new QRadioButton(QStringLiteral("Print the entire album"), choices);
    m_printAlbum->setObjectName(QStringLiteral("rdbPrintAlbum"));
    m_printAlbum->setChecked(true);
    m_printSelPages = new QRadioButton(QStringLiteral("Print the following pages:"), choices);
    m_printSelPages->setObjectName(QStringLiteral("rdbPrintSelPages"));
    // Both ranges stay 0..0 until prepareShow sets them from the page count.
    m_pageFrom = spinBox(choices, QStringLiteral("spnPageFrom"), 0, 0, 0);
    m_pageTo = spinBox(choices, QStringLiteral("spnPageTo"), 0, 0, 0);
    m_printPage = new QRadioButton(QStringLiteral("Print the current page"), choices);
    m_printPage->setObjectName(QStringLiteral("rdbPrintPage"));
    m_printPicture = new QRadioButton(PrintSelection::objectChoiceCaption(PrintedObject::Picture), choices);
    m_printPicture->setObjectName(QStringLiteral("rdbPrintPicture"));
    // prepareShow enables this choice when the permissions and the page's object allow it.
    m_printPicture->setEnabled(false);
    auto *range = new QHBoxLayout;
    range->addSpacing(20);
    range->addWidget(new QLabel(QStringLiteral("From Page:"), choices));
    range->addWidget(m_pageFrom);
    range->addWidget(new QLabel(QStringLiteral("To Page:"), choices));
    range->addWidget(m_pageTo);
    range->addStretch();
    auto *choiceLayout = new QVBoxLayout(choices);
    choiceLayout->addWidget(m_printAlbum);
    choiceLayout->addWidget(m_printSelPages);
    choiceLayout->addLayout(range);
    choiceLayout->addWidget(m_printPage);
    choiceLayout->addWidget(m_printPicture);

    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("PrintersCombo"));
    m_setup = new QPushButton(QStringLiteral("Setup.."), this);
    m_setup->setObjectName(QStringLiteral("setupbtn"));
    m_copies = spinBox(this, QStringLiteral("Copiesspn"), 1, 999, 1);
    m_quality = new QComboBox(this);
    m_quality->setObjectName(QStringLiteral("cmbOutputQuality"));
    m_quality->addItems(PrintQuality::printQualityList());
    // m_printerOutputDpi is the stored quality index; okClicked reads the combo back into it.
    m_quality->setCurrentIndex(m_printerOutputDpi);
    m_autoOrient = checkBox(this, QStringLiteral("chkAutoOrient"),
                            QStringLiteral("Automatically choose best orientation for printing"), true);
    auto *printerRow = new QHBoxLayout;
    printerRow->addWidget(m_printers, 1);
    printerRow->addWidget(m_setup);
    auto *printerForm = new QFormLayout;
    printerForm->addRow(QStringLiteral("Printer:"), printerRow);
    printerForm->addRow(QStringLiteral("Number of copies:"), m_copies);
    printerForm->addRow(QStringLiteral("Print quality:"), m_quality);

    // The picture options and the page options share one place; one of them shows.
    m_imageOptions = new QGroupBox(this);
    m_imageOptions->setObjectName(QStringLiteral("grpImageOptions"));
    m_centreImage = checkBox(m_imageOptions, QStringLiteral("chkCentreImage"), QStringLiteral("Center Image within Page"),
                             false);
    m_horzBorder = spinBox(m_imageOptions, QStringLiteral("spnHorzBorder"), 0, 20, 3);
    m_vertBorder = spinBox(m_imageOptions, QStringLiteral("spnVertBorder"), 0, 20, 3);
    auto *imageLayout = new QFormLayout(m_imageOptions);
    imageLayout->addRow(m_centreImage);
    imageLayout->addRow(new QLabel(QStringLiteral("Page Margins:"), m_imageOptions));
    imageLayout->addRow(QStringLiteral("Horizontal:"), m_horzBorder);
    imageLayout->addRow(QStringLiteral("Vertical:"), m_vertBorder);

    m_albumOptions = new QGroupBox(this);
    m_albumOptions->setObjectName(QStringLiteral("grpAlbumOPtions"));
    m_centered = checkBox(m_albumOptions, QStringLiteral("chkCentered"), QStringLiteral("Center on printed page"), true);
    m_currentRatio = checkBox(m_albumOptions, QStringLiteral("chkCurrentRatio"),
                              QStringLiteral("Print album pages at the current display ratio"), true);
    m_noEdge = checkBox(m_albumOptions, QStringLiteral("chkNoEdge"), QStringLiteral("Do not print page edges and binding"),
                        false);
    m_noPrintBackground = checkBox(m_albumOptions, QStringLiteral("chkNoPrintBG"),
                                   QStringLiteral("Do not print page backgrounds"), false);
    m_border = spinBox(m_albumOptions, QStringLiteral("spnBorder"), 0, 30, 0);
    auto *albumLayout = new QFormLayout(m_albumOptions);
    albumLayout->addRow(m_centered);
    albumLayout->addRow(m_currentRatio);
    albumLayout->addRow(m_noEdge);
    albumLayout->addRow(m_noPrintBackground);
    albumLayout->addRow(QStringLiteral("Page Margin:"), m_border);

    m_previewCheck = checkBox(this, QStringLiteral("chkpreview"), QStringLiteral("Show Preview"), true);
    m_previewArea = new QFrame(this);
    m_previewArea->setObjectName(QStringLiteral("pnlPreview"));
    m_previewArea->setFixedSize(PreviewAreaSize, PreviewAreaSize);
    m_previewArea->setAutoFillBackground(true);
    m_previewArea->setBackgroundRole(QPalette::Mid);
    m_sheet = new QFrame(m_previewArea);
    m_sheet->setObjectName(QStringLiteral("pnlpage"));
    m_sheet->setAutoFillBackground(true);
    QPalette paper = m_sheet->palette();
    paper.setColor(QPalette::Window, Qt::white);
    m_sheet->setPalette(paper);
    m_sheet->setFrameShape(QFrame::Box);
    m_previewPicture = new QLabel(m_sheet);
    m_previewPicture->setObjectName(QStringLiteral("ImageEnView1"));
    m_previewPicture->setScaledContents(true);
    m_previewPicture->hide();

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKbtn"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cancelbtn"));
    m_help = new QPushButton(QStringLiteral("Help"), this);
    m_help->setObjectName(QStringLiteral("btnhelp"));

    auto *left = new QVBoxLayout;
    left->addWidget(choices);
    left->addLayout(printerForm);
    left->addWidget(m_autoOrient);
    left->addWidget(m_imageOptions);
    left->addWidget(m_albumOptions);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(m_previewCheck);
    right->addWidget(m_previewArea);
    right->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_help);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);
    auto *main = new QVBoxLayout(this);
    main->addLayout(columns);
    main->addLayout(buttons);

    // Only the button being turned on triggers choiceChanged, so one switch runs it once rather
    // than twice.
    for (QRadioButton *radio : {m_printAlbum, m_printSelPages, m_printPage, m_printPicture})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                choiceChanged();
        });
    connect(m_previewCheck, &QCheckBox::toggled, this, &PrintWizard::previewChanged);
    connect(m_noEdge, &QCheckBox::toggled, this, &PrintWizard::edgeOptionChanged);
    connect(m_autoOrient, &QCheckBox::toggled, this, &PrintWizard::autoOrientChanged);
    for (QCheckBox *check : {m_centreImage, m_centered, m_currentRatio, m_noPrintBackground})
        connect(check, &QCheckBox::toggled, this, &PrintWizard::updatePrintPosition);
    for (QSpinBox *spin : {m_horzBorder, m_vertBorder, m_border})
        connect(spin, &QSpinBox::valueChanged, this, &PrintWizard::updatePrintPosition);
    // activated fires only on a user's choice, not on setCurrentIndex, so fillPrinters and
    // setupClicked update the state themselves.
    connect(m_printers, &QComboBox::activated, this, &PrintWizard::printerChanged);
    connect(m_setup, &QPushButton::clicked, this, &PrintWizard::setupClicked);
    connect(m_ok, &QPushButton::clicked, this, &PrintWizard::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, &PrintWizard::helpRequested);
}

void PrintWizard::fillPrinters()
{
    const QIcon icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    const QString current = QPrinterInfo::defaultPrinterName();
    int selected = -1;
    for (const QString &name : QPrinterInfo::availablePrinterNames()) {
        // The count before the item is added equals that item's index.
        if (name == current)
            selected = m_printers->count();
        m_printers->addItem(icon, name);
    }
    // The PDF entry is always last, and it is selected when the default printer is not among those
    // listed.
    m_printers->addItem(style()->standardIcon(QStyle::SP_DialogSaveButton), pdfPrinterName());
    if (selected < 0)
        selected = m_printers->count() - 1;
    // An explicit call is needed because setCurrentIndex does not emit activated.
    m_printers->setCurrentIndex(selected);
    printerChanged(selected);
}

void PrintWizard::setAlbum(const AlbumDocument *album, const QSize &surfaceSize)
{
    m_album = album;
    m_surfaceSize = surfaceSize;
    // The object and the page's objects are cleared, so setPage must follow before the object
    // choice can be offered.
    m_object = nullptr;
    m_objects = nullptr;
    m_currentTag = 0;
}

void PrintWizard::setPage(int currentPage, const PageObjectList *objects, int currentObjectTag)
{
    m_currentPage = currentPage;
    m_objects = objects;
    m_currentTag = currentObjectTag;
}

void PrintWizard::setPrinterOutputDpi(int index)
{
    // An index outside the combo is stored but leaves the combo unchanged.
    m_printerOutputDpi = index;
    if (index >= 0 && index < m_quality->count())
        m_quality->setCurrentIndex(index);
}

void PrintWizard::showEvent(QShowEvent *event)
{
    // The controls are set before the base class shows the dialog, so it never appears in a stale
    // state.
    prepareShow();
    QDialog::showEvent(event);
}

void PrintWizard::chooseObject()
{
    // With no object list there is nothing to fall back to, and the object stays null.
    m_object = m_objects ? m_objects->controlForTag(m_currentTag) : nullptr;
    if (m_object || !m_objects)
        return;
    // No current object: the page's first picture, else its first web page or text.
    for (const ::ObjectKind wanted : {::ObjectKind::Image, ::ObjectKind::Html})
        for (const auto &object : *m_objects) {
            const ::ObjectKind kind = object->record().kind;
            if (kind == wanted || (wanted == ::ObjectKind::Html && kind == ::ObjectKind::RichText)) {
                m_object = object.get();
                emit currentObjectChosen(m_object->tag());
                return;
            }
        }
}

void PrintWizard::prepareShow()
{
    // With no album the count is 0, and the page spin boxes become 0..0.
    const int pageCount = m_album ? m_album->pages().lineCount() : 0;
    m_help->setVisible(!(m_album && m_album->record().hideHelp));
    {
        // The signal is blocked so restoring the saved setting does not rebuild the preview before
        // the choices are set up.
        const QSignalBlocker block(m_previewCheck);
        m_previewCheck->setChecked(m_showPreviewSetting);
    }
    m_pageFrom->setRange(0, std::max(pageCount - 1, 0));
    m_pageTo->setRange(0, std::max(pageCount - 1, 0));
    // To is reset to the last page on each show, while From keeps its previous value.
    m_pageTo->setValue(std::max(pageCount - 1, 0));
    // This orientation is what restoreOrientation returns to after automatic orientation has
    // changed it.
    m_rememberedPortrait = m_printer.pageLayout().orientation() == QPageLayout::Portrait;
    m_progress->clearAbortRequest();
    chooseObject();

    const PrintedObject kind = objectKind();
    Choice previous = checkedChoice();
    // A requested object choice overrides the previous choice only when the page has a printable
    // object; the request is used up on every show.
    if (m_objectRequested && kind != PrintedObject::None)
        previous = Choice::CurrentObject;
    m_objectRequested = false;
    // Without an album, both permissions count as false, so every choice is disabled and none is
    // checked.
    const PrintSelection::ChoiceState state = PrintSelection::choiceState(
        previous, kind, m_album && m_album->record().pagePrint, m_album && m_album->record().objectPrint);
    m_printPicture->setText(PrintSelection::objectChoiceCaption(kind));
    m_printAlbum->setEnabled(state.albumEnabled);
    m_printSelPages->setEnabled(state.rangeEnabled);
    m_printPage->setEnabled(state.pageEnabled);
    m_printPicture->setEnabled(state.objectEnabled);
    const QList<QRadioButton *> radios{m_printAlbum, m_printSelPages, m_printPage, m_printPicture};
    {
        // Unchecking all of them needs the group's exclusivity off for a moment.
        for (QRadioButton *radio : radios)
            radio->setAutoExclusive(false);
        // The order of the radios matches the Choice values 0..3, so Choice::None (4) matches no
        // button and leaves them all unchecked.
        for (int i = 0; i < radios.size(); ++i) {
            const QSignalBlocker block(radios.at(i));
            radios.at(i)->setChecked(int(state.checked) == i);
        }
        for (QRadioButton *radio : radios)
            radio->setAutoExclusive(true);
    }
    // This is called directly because the toggled signals were blocked above.
    choiceChanged();
}

PrintedObject PrintWizard::objectKind() const
{
    return printableKind(m_object);
}

Choice PrintWizard::checkedChoice() const
{
    if (m_printAlbum->isChecked())
        return Choice::Album;
    if (m_printSelPages->isChecked())
        return Choice::PageRange;
    if (m_printPage->isChecked())
        return Choice::CurrentPage;
    if (m_printPicture->isChecked())
        return Choice::CurrentObject;
    return Choice::None;
}

bool PrintWizard::pictureOptionsShown() const
{
    // A text or web page object uses the album options group instead, which choiceChanged then
    // disables.
    return m_printPicture->isChecked() && objectKind() == PrintedObject::Picture;
}

void PrintWizard::choiceChanged()
{
    const bool pictureOptions = pictureOptionsShown();
    m_imageOptions->setVisible(pictureOptions);
    m_albumOptions->setVisible(!pictureOptions);
    const bool pageChoice = m_printAlbum->isChecked() || m_printPage->isChecked() || m_printSelPages->isChecked();
    m_albumOptions->setEnabled(pageChoice);
    m_pageFrom->setEnabled(m_printSelPages->isChecked());
    m_pageTo->setEnabled(m_printSelPages->isChecked());
    m_previewCheck->setEnabled(pictureOptions || pageChoice);
    // Forces previewChanged to build the preview again for the new choice.
    m_previewBuilt = false;
    // Undoes any earlier automatic orientation; updatePrintPosition then chooses again if
    // automatic orientation is on.
    restoreOrientation();
    previewChanged();
}

void PrintWizard::edgeOptionChanged()
{
    m_previewBuilt = false;
    previewChanged();
}

void PrintWizard::autoOrientChanged()
{
    // When the box is checked, updatePrintPosition picks the best orientation itself.
    if (!m_autoOrient->isChecked())
        restoreOrientation();
    updatePrintPosition();
}

void PrintWizard::restoreOrientation()
{
    m_printer.setPageOrientation(m_rememberedPortrait ? QPageLayout::Portrait : QPageLayout::Landscape);
}

void PrintWizard::printerChanged(int index)
{
    const QString name = m_printers->itemText(index);
    if (name == pdfPrinterName()) {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        m_printer.setOutputFormat(QPrinter::NativeFormat);
        m_printer.setPrinterName(name);
    }
    updatePrintPosition();
}

void PrintWizard::setupClicked()
{
    // The dialog opens with the PDF file chosen earlier.
    if (m_printer.outputFormat() == QPrinter::PdfFormat && !m_pdfFileName.isEmpty())
        m_printer.setOutputFileName(m_pdfFileName);
    QPrintDialog dialog(&m_printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() == QDialog::Accepted) {
        // Printing to a file in the system dialog counts as the PDF entry, and its file name is
        // kept for preparePrinter.
        if (m_printer.outputFormat() == QPrinter::PdfFormat || !m_printer.outputFileName().isEmpty()) {
            m_pdfFileName = m_printer.outputFileName();
            m_printers->setCurrentIndex(m_printers->findText(pdfPrinterName()));
        } else {
            // findText gives -1 for a printer missing from the list, and the selection is then
            // left as it was.
            const int found = m_printers->findText(m_printer.printerName());
            if (found >= 0)
                m_printers->setCurrentIndex(found);
        }
    }
    updatePrintPosition();
}

QSize PrintWizard::pageAreaSize() const
{
    if (!m_album)
        return QSize();
    PageRenderer renderer(*m_album, m_surfaceSize);
    // The page area depends on whether the edges and binding are hidden, so the orientation
    // follows that option.
    renderer.setEdgesHidden(m_noEdge->isChecked());
    return renderer.areaSize();
}

void PrintWizard::setBestPrintLayout(const QSize &content)
{
    const QPageLayout layout = m_printer.pageLayout();
    // This is the printable rectangle at the printer's resolution, in the current orientation;
    // bestOrientation normalises it.
    const QSize page = layout.paintRectPixels(m_printer.resolution()).size();
    const PrintLayout::Orientation best =
        PrintLayout::bestOrientation(content, page, layout.orientation() == QPageLayout::Landscape,
                                     m_horzBorder->value(), m_vertBorder->value());
    m_printer.setPageOrientation(best == PrintLayout::Orientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
}

QImage PrintWizard::buildPagePreview() const
{
    if (!m_album)
        return QImage();
    QImage image;
    // With a thumbnail store, the preview is the page thumbnail file, created if missing;
    // otherwise the page is rendered and scaled to the same 133 × 100 bound.
    if (m_thumbnails) {
        const QString file = m_thumbnails->pageThumbnail(m_currentPage, true);
        // An empty path (a page outside the album) or an unreadable file gives no preview.
        if (file.isEmpty() || !image.load(file))
            return QImage();
    } else {
        PageRenderer renderer(*m_album, m_surfaceSize);
        if (!renderer.openPage(m_currentPage))
            return QImage();
        image = renderer.renderSurface().scaled(PageThumbnails::Width, PageThumbnails::Height, Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation);
    }
    if (image.isNull())
        return image;
    // This renderer is built only to read the binding strip's widths.
    PageRenderer strip(*m_album, m_surfaceSize);
    const int stripWidth = strip.scene().bindingStrip().width();
    const int edgeWidth = strip.scene().bindingStrip().edgeWidth();
    if (m_noEdge->isChecked()) {
        if (stripWidth > 5 && m_surfaceSize.width() > 0) {
            // Only the editable part of the page is printed: cut the binding off.
            const int editable = m_surfaceSize.width() - stripWidth;
            // For example, a surface 1000 wide with a 100 strip and a 133-wide image gives
            // editable = 900 and keep = round(119.7) = 120; the rightmost 120 columns are kept.
            const int keep = qRound(double(editable) * image.width() / m_surfaceSize.width());
            image = image.copy(image.width() - keep, 0, keep, image.height());
        }
    } else if (edgeWidth > 6) {
        // A hint of the page edges that are printed too.
        image = image.convertToFormat(QImage::Format_RGB32);
        QPainter painter(&image);
        const int w = image.width(), h = image.height();
        painter.setPen(QColor(128, 128, 128));
        // A grey line and then a black line inside it run along the bottom and right edges, and a
        // black frame goes round the whole image.
        painter.drawPolyline(QPolygon({QPoint(0, h - 2), QPoint(w - 2, h - 2), QPoint(w - 2, 0)}));
        painter.setPen(Qt::black);
        painter.drawPolyline(QPolygon({QPoint(1, h - 3), QPoint(w - 3, h - 3), QPoint(w - 3, 0)}));
        painter.drawRect(0, 0, w - 1, h - 1);
    }
    return image;
}

void PrintWizard::previewChanged()
{
    if (m_previewCheck->isEnabled() && m_previewCheck->isChecked()) {
        // The preview is built once per change; choiceChanged and edgeOptionChanged clear
        // m_previewBuilt.
        if (!m_previewBuilt) {
            m_preview = QImage();
            if (pictureOptionsShown()) {
                // An object that is not a picture leaves the preview null, so the label is hidden
                // below.
                if (const auto *picture = dynamic_cast<const PictureObject *>(m_object))
                    m_preview = picture->picture().scaled(PreviewAreaSize, PreviewAreaSize, Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation);
            } else {
                m_preview = buildPagePreview();
            }
            m_previewPicture->setPixmap(QPixmap::fromImage(m_preview));
            m_previewBuilt = true;
        }
        m_previewPicture->setVisible(!m_preview.isNull());
    } else {
        m_previewPicture->hide();
    }
    // This runs even with the preview off, because it also does the automatic orientation.
    updatePrintPosition();
}

void PrintWizard::updatePrintPosition()
{
    const bool picture = m_printPicture->isChecked();
    // This changes the printer's orientation on every call; choiceChanged, autoOrientChanged and
    // done restore the remembered one.
    if (m_autoOrient->isChecked()) {
        if (picture) {
            if (const auto *p = dynamic_cast<const PictureObject *>(m_object))
                setBestPrintLayout(p->picture().size());
        } else {
            setBestPrintLayout(pageAreaSize());
        }
    }
    const bool shown = m_previewCheck->isEnabled() && m_previewCheck->isChecked();
    m_sheet->setVisible(shown);
    if (!shown)
        return;
    // The sheet's shape follows the printer's current orientation, so an automatic turn shows at
    // once.
    const QSize paper = m_printer.pageLayout().paintRectPixels(m_printer.resolution()).size();
    const QSize area = m_previewArea->size();
    const QRect sheet = PrintLayout::previewSheet(paper, area);
    m_sheet->setGeometry(sheet);
    // The placement uses the preview image's size, so the page proportions come from the thumbnail
    // or the scaled picture.
    const QSize shownPicture = m_preview.size();
    const QRect place = pictureOptionsShown()
        ? PrintLayout::previewPicturePlacement(shownPicture, sheet.size(), area, m_horzBorder->value(),
                                               m_vertBorder->value(), m_centreImage->isChecked())
        : PrintLayout::previewPagePlacement(shownPicture, sheet.size(), area, m_border->value(),
                                            m_currentRatio->isChecked(), m_centered->isChecked());
    m_previewPicture->setGeometry(place);
}

void PrintWizard::done(int result)
{
    // Runs on every close, including after printing, so automatic orientation never outlasts the
    // dialog.
    restoreOrientation();
    m_showPreviewSetting = m_previewCheck->isChecked();
    emit showPreviewChanged(m_showPreviewSetting);
    QDialog::done(result);
}

bool PrintWizard::preparePrinter(const QString &title, QString *finalFile)
{
    m_printer.setDocName(title);
    // The copy count is reset to 1 because copies are handled by the sheet sequence or passed to
    // ObjectPrinter.
    m_printer.setCopyCount(1);
    finalFile->clear();
    // For a printer, finalFile stays empty, which makes finishPrinter do nothing.
    if (m_printer.outputFormat() != QPrinter::PdfFormat)
        return true;
    if (m_pdfFileName.isEmpty()) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        m_pdfFileName = QFileDialog::getSaveFileName(this, pdfPrinterName(), documents,
                                                     QStringLiteral("PDF files (*.pdf)"));
        // Cancelling the file dialog cancels the job; the name is kept for later jobs once chosen.
        if (m_pdfFileName.isEmpty())
            return false;
    }
    // Written beside the target and put in its place when complete, so that a
    // cancelled or failed job leaves an earlier file as it was.
    *finalFile = m_pdfFileName;
    const QFileInfo target(m_pdfFileName);
    // "/docs/album.pdf" is written as "/docs/~album.printing.pdf"; completeBaseName drops only the
    // last suffix.
    m_printer.setOutputFileName(target.dir().filePath(QStringLiteral("~") + target.completeBaseName()
                                                       + QStringLiteral(".printing.pdf")));
    return true;
}

void PrintWizard::finishPrinter(bool ok, const QString &finalFile)
{
    if (finalFile.isEmpty())
        return;
    const QString written = m_printer.outputFileName();
    if (ok) {
        // The old file is removed first because QFile::rename does not replace an existing file.
        QFile::remove(finalFile);
        if (!QFile::rename(written, finalFile)) {
            m_messages.warning(QStringLiteral("The PDF file could not be written to ") + finalFile + u'.');
            QFile::remove(written);
        }
    } else {
        QFile::remove(written);
    }
    // The temporary name is cleared so a later job starts from m_pdfFileName again.
    m_printer.setOutputFileName(QString());
}

bool PrintWizard::printPages(Choice choice, const PrintSelection::JobNames &names)
{
    const int pageCount = m_album->pages().lineCount();
    const QList<int> sheets = PrintSelection::pageSequence(choice, m_pageFrom->value(), m_pageTo->value(),
                                                           m_currentPage, pageCount, m_copies->value());
    QString finalFile;
    if (!preparePrinter(PrintSelection::jobTitle(names), &finalFile))
        return false;
    PagePrintJob job(*m_album, m_surfaceSize, m_messages);
    PagePrintOptions options;
    options.centre = m_centered->isChecked();
    options.currentRatio = m_currentRatio->isChecked();
    options.edgesHidden = m_noEdge->isChecked();
    options.backgroundHidden = m_noPrintBackground->isChecked();
    // The larger logical DPI of the two axes sets the pixel replication for the quality chosen at
    // OK.
    options.pixelReplication = PrintQuality::printScaleFactor(
        m_printerOutputDpi, std::max(m_printer.logicalDpiX(), m_printer.logicalDpiY()));
    job.setOptions(options);
    job.setProgress([this](const QString &text) { m_progress->setText(text); });
    // A printer's spooled sheets are thrown away; a PDF file is removed afterwards.
    job.setCancelAction([this] {
        if (m_printer.outputFormat() == QPrinter::NativeFormat)
            m_printer.abort();
    });
    job.setCancelCheck([this] {
        // Processing events here lets the progress window's Cancel click and confirmation be
        // handled while the job runs.
        QCoreApplication::processEvents();
        return m_progress->abortRequested();
    });
    const PagePrintJob::Result result = job.print(m_printer, sheets);
    // Only a fully printed job replaces the final PDF; a cancelled or failed one leaves the
    // earlier file.
    finishPrinter(result == PagePrintJob::Result::Printed, finalFile);
    return result == PagePrintJob::Result::Printed;
}

bool PrintWizard::printObject(const PrintSelection::JobNames &names)
{
    if (!m_object)
        return false;
    const PrintedObject kind = objectKind();
    QString title = PrintSelection::jobTitle(names);
    // Text jobs are titled after the album name rather than the job names.
    if (kind == PrintedObject::Text)
        title = m_album->record().name + QStringLiteral(" - Mavo Album Text");
    QString finalFile;
    if (kind == PrintedObject::Picture) {
        const auto *picture = dynamic_cast<const PictureObject *>(m_object);
        PageObjectContext context;
        context.album = &m_album->record();
        // Without a picture object the file name is empty, and the job gets an empty title.
        const QString file = picture ? picture->imageFile(context) : QString();
        if (!preparePrinter(QFileInfo(file).fileName(), &finalFile))
            return false;
        ObjectPrinter::ImagePrintLayout layout;
        layout.horizontalPercent = m_horzBorder->value();
        layout.verticalPercent = m_vertBorder->value();
        layout.centreHorizontally = layout.centreVertically = m_centreImage->isChecked();
        // One sheet whatever the number of copies.
        const bool ok = ObjectPrinter::printImageFile(m_printer, ImageService(), file, layout);
        finishPrinter(ok, finalFile);
        return ok;
    }
    if (!preparePrinter(title, &finalFile))
        return false;
    // Text and web page objects receive the copy count.
    const bool ok = ObjectPrinter::printObject(m_printer, *m_object, m_copies->value());
    finishPrinter(ok, finalFile);
    return ok;
}

void PrintWizard::setControlsEnabled(bool enabled)
{
    // The progress window is the dialog's child and must keep its Cancel
    // working; controls that were off before stay off afterwards.
    if (!enabled) {
        m_disabledWhilePrinting.clear();
        // Only direct children are visited; disabling a group box also disables the controls
        // inside it.
        for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child != m_progress && child->isEnabled()) {
                child->setEnabled(false);
                m_disabledWhilePrinting.append(child);
            }
        }
        return;
    }
    // Only the widgets turned off above are turned back on.
    for (QWidget *child : std::as_const(m_disabledWhilePrinting))
        child->setEnabled(true);
    m_disabledWhilePrinting.clear();
}

void PrintWizard::okClicked()
{
    // The quality is stored and emitted even when nothing gets printed.
    m_printerOutputDpi = m_quality->currentIndex();
    emit printerOutputDpiChanged(m_printerOutputDpi);
    const Choice choice = checkedChoice();
    // An invalid range closes the dialog after the message, without printing.
    if (choice == Choice::PageRange && !PrintSelection::validRange(m_pageFrom->value(), m_pageTo->value())) {
        m_messages.information(QStringLiteral("You have not selected a valid page range to print"));
        accept();
        return;
    }
    if (!m_album || choice == Choice::None) {
        accept();
        return;
    }
    const PrintSelection::JobNames names =
        PrintSelection::jobNames(choice, objectKind(), m_album->record().name, m_currentPage);
    setControlsEnabled(false);
    m_progress->clearAbortRequest();
    m_progress->setText(QStringLiteral("Please wait while your ") + names.what + QStringLiteral(" is printed."));
    // The progress window is shown and events are processed so it paints before the long-running
    // job starts.
    m_progress->show();
    QCoreApplication::processEvents();
    // The job's result is not used, and the dialog is accepted either way.
    if (choice == Choice::CurrentObject)
        printObject(names);
    else
        printPages(choice, names);
    m_progress->hide();
    setControlsEnabled(true);
    // After a page job, listeners are asked to show the current page again.
    if (choice != Choice::CurrentObject)
        emit pageRestoreRequested(m_currentPage);
    accept();
}
