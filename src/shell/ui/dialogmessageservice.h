// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>

#include "base/messageservice.h"

class QWidget;

/** Shows messages as modal message boxes over a parent window. */
class DialogMessageService : public MessageService
{
public:
    explicit DialogMessageService(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    MessageAnswer show(MessageKind kind, const QString &text, MessageButtons buttons) override;

private:
    QPointer<QWidget> m_parent;
};
