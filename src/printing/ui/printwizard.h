// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QImage>
#include <QPrinter>

#include "printing/printselection.h"

class AlbumDocument;
class MessageService;
class PageObject;
class PageObjectList;
class PageThumbnails;
class PrintProgressDialog;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

/**
 * The "Print Wizard": prints the whole album, a range of pages, the page on
 * display or the current picture, text or web page, as far as the album
 * allows, on one of the system's printers or into a PDF file, with a preview
 * of the sheet. Pages are printed from a page renderer of their own, so the
 * page on display is not changed; once a page print ends the dialog still
 * asks for the page on display to be opened again (pageRestoreRequested), as
 * printing reloads it without its media (TdlgPrinter).
 */
class PrintWizard : public QDialog
{
    Q_OBJECT

public:
    /** The entry of the printer list that writes a PDF file; there is always one. */
    static QString pdfPrinterName() { return QStringLiteral("Print to PDF file"); }

    explicit PrintWizard(MessageService &messages, QWidget *parent = nullptr);
    ~PrintWizard() override;

    /** The open album and the size of the page surface that shows it. */
    void setAlbum(const AlbumDocument *album, const QSize &surfaceSize);
    /** The page on display, its objects and the current object's tag (0 for none). */
    void setPage(int currentPage, const PageObjectList *objects, int currentObjectTag);
    /** Where the page preview's thumbnails come from; without them the preview is drawn directly. */
    void setThumbnails(const PageThumbnails *thumbnails) { m_thumbnails = thumbnails; }

    /** Opened for "Print Image...": the current object is chosen when it can be printed. */
    void requestObjectPrint() { m_objectRequested = true; }

    /** The ShowPreview setting: the preview check's state when shown; changed when the dialog closes. */
    void setShowPreview(bool on) { m_showPreviewSetting = on; }
    bool showPreview() const { return m_showPreviewSetting; }
    /** The PrinterOutputDPI setting: the print quality list's index. */
    void setPrinterOutputDpi(int index);
    int printerOutputDpi() const { return m_printerOutputDpi; }

    QPrinter &printer() { return m_printer; }
    /** The file "Print to PDF file" writes; asked for when empty. */
    void setPdfFileName(const QString &fileName) { m_pdfFileName = fileName; }
    QString pdfFileName() const { return m_pdfFileName; }

    /** The object the object choice prints; null for none. */
    const PageObject *objectToPrint() const { return m_object; }
    PrintProgressDialog *progressDialog() const { return m_progress; }

signals:
    /** A page print ended: open @p page again, with its media (the page that was on display). */
    void pageRestoreRequested(int page);
    /** The dialog made the page's first picture (or text or web page) current. */
    void currentObjectChosen(int tag);
    /** "Help" was pressed. */
    void helpRequested();
    /** The dialog closed with the preview check in this state (ShowPreview). */
    void showPreviewChanged(bool on);
    /** OK took this print quality (PrinterOutputDPI). */
    void printerOutputDpiChanged(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildControls();
    void fillPrinters();
    void prepareShow();
    void chooseObject();
    void choiceChanged();
    void previewChanged();
    void edgeOptionChanged();
    void autoOrientChanged();
    void printerChanged(int index);
    void setupClicked();
    void okClicked();
    void setControlsEnabled(bool enabled);
    void updatePrintPosition();
    void setBestPrintLayout(const QSize &content);
    void restoreOrientation();
    QImage buildPagePreview() const;
    QSize pageAreaSize() const;
    PrintSelection::Choice checkedChoice() const;
    PrintSelection::PrintedObject objectKind() const;
    bool pictureOptionsShown() const;
    bool printPages(PrintSelection::Choice choice, const PrintSelection::JobNames &names);
    bool printObject(const PrintSelection::JobNames &names);
    bool preparePrinter(const QString &title, QString *finalFile);
    void finishPrinter(bool ok, const QString &finalFile);

    MessageService &m_messages;
    QPrinter m_printer;
    const AlbumDocument *m_album = nullptr;
    const PageThumbnails *m_thumbnails = nullptr;
    const PageObjectList *m_objects = nullptr;
    const PageObject *m_object = nullptr;
    QSize m_surfaceSize;
    QString m_pdfFileName;
    int m_currentPage = 0;
    int m_currentTag = 0;
    int m_printerOutputDpi = 3;
    bool m_showPreviewSetting = true;
    bool m_objectRequested = false;
    bool m_previewBuilt = false;
    bool m_rememberedPortrait = true;
    QImage m_preview;
    PrintProgressDialog *m_progress = nullptr;
    QList<QWidget *> m_disabledWhilePrinting;

    QRadioButton *m_printAlbum = nullptr;
    QRadioButton *m_printSelPages = nullptr;
    QRadioButton *m_printPage = nullptr;
    QRadioButton *m_printPicture = nullptr;
    QSpinBox *m_pageFrom = nullptr;
    QSpinBox *m_pageTo = nullptr;
    QComboBox *m_printers = nullptr;
    QPushButton *m_setup = nullptr;
    QSpinBox *m_copies = nullptr;
    QComboBox *m_quality = nullptr;
    QCheckBox *m_autoOrient = nullptr;
    QGroupBox *m_imageOptions = nullptr;
    QCheckBox *m_centreImage = nullptr;
    QSpinBox *m_horzBorder = nullptr;
    QSpinBox *m_vertBorder = nullptr;
    QGroupBox *m_albumOptions = nullptr;
    QCheckBox *m_centered = nullptr;
    QCheckBox *m_currentRatio = nullptr;
    QCheckBox *m_noEdge = nullptr;
    QCheckBox *m_noPrintBackground = nullptr;
    QSpinBox *m_border = nullptr;
    QCheckBox *m_previewCheck = nullptr;
    QFrame *m_previewArea = nullptr;
    QFrame *m_sheet = nullptr;
    QLabel *m_previewPicture = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
};
