// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/ui/jpegqualitydialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

namespace {

/** Where the bar goes when the box holds no number. */
constexpr int NoNumberPosition = 75;

} // namespace

// Asks for a JPEG quality from 1 to 100 with a three-character text box and a slider kept in step,
// plus a check box for always using the setting. The slider holds the answer: quality reads it,
// and a starting quality outside 1 to 100 is clamped. Typing moves the slider with its signals
// blocked, so the box is not rewritten while the user types: typing 150 puts the slider at 100
// while the box keeps 150, and text that is no number puts it at 75. Moving the slider writes its
// value into the box. Enter in a box that holds no number puts the slider's value back in the box
// and does not accept the dialog. An empty question shows the default one.
JpegQualityDialog::JpegQualityDialog(const QString &question, int quality, QWidget *parent)
    : QDialog(parent)
    , m_question(new QLabel(question.isEmpty() ? defaultQuestion() : question, this))
    , m_number(new QLineEdit(this))
    , m_track(new QSlider(Qt::Horizontal, this))
    , m_always(new QCheckBox(QStringLiteral("Do not prompt me.  Always use this setting when saving JPEGs"), this))
{
    setWindowTitle(QStringLiteral("JPEG Quality Setting"));
    m_question->setWordWrap(true);
    m_number->setMaxLength(3);
    m_number->setObjectName(QStringLiteral("QualityEdit"));
    m_track->setObjectName(QStringLiteral("QualityTrack"));
    m_track->setRange(1, 100);
    m_track->setPageStep(10);
    m_track->setTickPosition(QSlider::TicksBelow);
    m_track->setTickInterval(10);
    m_track->setValue(qBound(1, quality, 100));
    m_number->setText(QString::number(m_track->value()));
    m_number->installEventFilter(this);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Image Quality:"), this), 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(m_track, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Small File/Low Quality"), this), 2, 0);
    auto *high = new QLabel(QStringLiteral("Larger File/High Quality"), this);
    high->setAlignment(Qt::AlignRight);
    grid->addWidget(high, 2, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_question);
    layout->addLayout(grid);
    layout->addWidget(m_always);
    layout->addWidget(buttons);

    connect(m_number, &QLineEdit::textEdited, this, &JpegQualityDialog::numberEdited);
    connect(m_track, &QSlider::valueChanged, this, &JpegQualityDialog::trackMoved);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int JpegQualityDialog::quality() const
{
    return m_track->value();
}

bool JpegQualityDialog::alwaysUseThis() const
{
    return m_always->isChecked();
}

void JpegQualityDialog::numberEdited(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    const QSignalBlocker block(m_track);
    m_track->setValue(ok ? qBound(1, value, 100) : NoNumberPosition);
}

void JpegQualityDialog::trackMoved(int value)
{
    m_number->setText(QString::number(value));
}

bool JpegQualityDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in a box that holds no number puts the bar's value back instead of closing the dialog.
    if (watched == m_number && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            bool ok = false;
            m_number->text().trimmed().toInt(&ok);
            if (!ok) {
                m_number->setText(QString::number(m_track->value()));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
