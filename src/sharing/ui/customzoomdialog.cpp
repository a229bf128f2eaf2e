// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/ui/customzoomdialog.h"

#include "imaging/imagezoom.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

// Both controls are children of the dialog and are deleted with it.
CustomZoomDialog::CustomZoomDialog(int current, QWidget *parent)
    : QDialog(parent)
    , m_number(new QSpinBox(this))
    , m_track(new QSlider(Qt::Horizontal, this))
{
    setWindowTitle(QStringLiteral("Custom Zoom"));
    // The box accepts up to 10000 while the slider has only 200 positions; ImageZoom converts
    // between the two.
    m_number->setRange(1, 10000);
    m_number->setSingleStep(10);
    m_number->setToolTip(QStringLiteral("Enter a new zoom level here"));
    m_track->setRange(1, 200);
    m_track->setPageStep(10);
    m_track->setTickInterval(25);
    m_track->setTickPosition(QSlider::TicksBothSides);
    m_track->setToolTip(QStringLiteral("Drag this to quickly set a new zoom level"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("To what percentage shall the image be zoomed?"), this));
    layout->addWidget(m_number);
    layout->addWidget(m_track);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_number, &QSpinBox::valueChanged, this, [this](int value) {
        // The blocker stops the slider's own change from firing back and overwriting the number
        // just typed with the slider's nearest value.
        const QSignalBlocker block(m_track);
        m_track->setValue(ImageZoom::trackPosition(value));
    });
    connect(m_track, &QSlider::valueChanged, this, [this](int position) {
        const QSignalBlocker block(m_number);
        m_number->setValue(ImageZoom::trackPercent(position));
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The box is set first so it clamps an out-of-range value (0 becomes 1); the slider is then
    // placed explicitly, because an unchanged box value emits no valueChanged.
    m_number->setValue(current);
    m_track->setValue(ImageZoom::trackPosition(m_number->value()));
    // The number is selected so that typing replaces it.
    m_number->selectAll();
    m_number->setFocus();
}

int CustomZoomDialog::percent() const
{
    return m_number->value();
}

int CustomZoomDialog::ask(int current, QWidget *parent)
{
    CustomZoomDialog dialog(current, parent);
    // -1 marks cancel; an accepted value is always within the box's 1 to 10000.
    return dialog.exec() == QDialog::Accepted ? dialog.percent() : -1;
}
