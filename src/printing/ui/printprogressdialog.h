// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class MessageService;
class QLabel;
class QPushButton;

/**
 * The small window that says what is being printed while a print job runs
 * and lets the reader cancel it. Cancel asks first; the job sees the request
 * at its next sheet (TPrintinfodlg).
 */
class PrintProgressDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PrintProgressDialog(MessageService &messages, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

    bool abortRequested() const { return m_abortRequested; }
    void clearAbortRequest() { m_abortRequested = false; }

signals:
    /** The reader confirmed Cancel. */
    void abortRequestedChanged();

private:
    void cancelClicked();

    MessageService &m_messages;
    QLabel *m_label;
    QPushButton *m_cancel;
    bool m_abortRequested = false;
};
