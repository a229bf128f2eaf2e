// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/ui/printprogressdialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/messageservice.h"

// The message service is held by reference and must outlive the dialog; the label and button are
// children and are deleted with it.
PrintProgressDialog::PrintProgressDialog(MessageService &messages, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_label(new QLabel(this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Printing.."));
    m_label->setObjectName(QStringLiteral("printinfolabel"));
    m_label->setMinimumWidth(320);
    m_label->setWordWrap(true);
    m_cancel->setObjectName(QStringLiteral("Cancelbtn"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, &PrintProgressDialog::cancelClicked);
}

void PrintProgressDialog::setText(const QString &text)
{
    m_label->setText(text);
}

QString PrintProgressDialog::text() const
{
    return m_label->text();
}

void PrintProgressDialog::cancelClicked()
{
    // Declining the question leaves the flag untouched, so the job carries on.
    if (!m_messages.ask(MessageKind::Confirmation, QStringLiteral("Cancel Processing?")))
        return;
    // The flag stays set until clearAbortRequest, so a job that polls it at its next sheet still
    // sees it.
    m_abortRequested = true;
    emit abortRequestedChanged();
    hide();
}
