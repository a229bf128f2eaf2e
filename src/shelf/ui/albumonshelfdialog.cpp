// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/ui/albumonshelfdialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "shelf/shelf.h"
#include "shelf/shelflocations.h"
#include "shelf/spinepainter.h"

// The dialog keeps a reference to @p locations, which must therefore outlive it.
AlbumOnShelfDialog::AlbumOnShelfDialog(const ShelfSlot &slot, bool adding, const ShelfLocations &locations,
                                       AlbumChooser chooser, QWidget *parent)
    : QDialog(parent), m_locations(locations), m_chooser(std::move(chooser))
{
    setObjectName(QStringLiteral("dlgAlbumOnShelf"));
    setWindowTitle(adding ? QStringLiteral("Add Album to Shelf") : QStringLiteral("Change Album Properties"));
    auto *layout = new QVBoxLayout(this);
    m_message = new QLabel(adding ? QStringLiteral("Click \"Browse\" to select an Album to add to your shelf")
                                  : QStringLiteral("These are the properties for the selected album"),
                           this);
    layout->addWidget(m_message);

    auto *form = new QFormLayout;
    m_name = new QLineEdit(slot.name, this);
    m_name->setToolTip(QStringLiteral("Enter the text that should appear on the bind of this album"));
    form->addRow(QStringLiteral("Album name:"), m_name);

    auto *pathRow = new QHBoxLayout;
    m_path = new QLineEdit(slot.path, this);
    m_path->setToolTip(QStringLiteral("The path of the album"));
    m_browse = new QPushButton(QStringLiteral("Browse"), this);
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_browse);
    form->addRow(QStringLiteral("Album path:"), pathRow);
    m_wildcard = new QCheckBox(QStringLiteral("Use wildcard (%) for files on the current drive"), this);
    // Checked for a path already in "%" form; this runs before the toggled signal is connected
    // below, so it does not rewrite the path.
    m_wildcard->setChecked(slot.path.startsWith(u'%'));
    form->addRow(QString(), m_wildcard);

    // The colours live in members because the buttons show only a swatch; slot() reads them back.
    m_color = slot.colorValue().toQColor();
    m_colorButton = new QPushButton(this);
    m_colorButton->setToolTip(QStringLiteral("Select a color for the bind of this album"));
    showColor(m_colorButton, m_color);
    form->addRow(QStringLiteral("Spine color:"), m_colorButton);

    m_height = new QSpinBox(this);
    // The same bounds as ShelfSlot::heightValue, so a stored height always fits the box.
    m_height->setRange(ShelfSlot::MinHeight, ShelfSlot::MaxHeight);
    m_height->setValue(slot.heightValue());
    form->addRow(QStringLiteral("Spine height:"), m_height);

    m_style = new QComboBox(this);
    m_style->setIconSize(QSize(SpinePainter::CellWidth, SpinePainter::CapHeight));
    // Item n is style n, so the combo index is the style number both here and in slot().
    for (int n = 0; n < ShelfSlot::StyleCount; ++n) {
        QImage sample(SpinePainter::CellWidth, SpinePainter::CapHeight, QImage::Format_ARGB32_Premultiplied);
        // Each cap is drawn over a brown ground so its gold ornament stands out in the icon.
        sample.fill(QColor(0x60, 0x30, 0x20));
        QPainter(&sample).drawImage(0, 0, SpinePainter::cap(n));
        m_style->addItem(QIcon(QPixmap::fromImage(sample)), QString::number(n));
    }
    m_style->setCurrentIndex(slot.styleValue());
    form->addRow(QStringLiteral("Style:"), m_style);

    m_font = new QFontComboBox(this);
    m_font->setToolTip(QStringLiteral("Select the font for the album title"));
    // With no stored font the combo keeps its own default, and slot() then saves that family.
    if (!slot.font.isEmpty())
        m_font->setCurrentFont(QFont(slot.font));
    form->addRow(QStringLiteral("Font:"), m_font);
    m_fontColor = slot.fontColorValue().toQColor();
    m_fontColorButton = new QPushButton(this);
    showColor(m_fontColorButton, m_fontColor);
    form->addRow(QStringLiteral("Font color:"), m_fontColorButton);
    m_fontSize = new QSpinBox(this);
    // The same range that fontSizeValue accepts.
    m_fontSize->setRange(1, 72);
    m_fontSize->setValue(slot.fontSizeValue());
    form->addRow(QStringLiteral("Font size:"), m_fontSize);

    m_cd = new QLineEdit(slot.cd, this);
    m_cd->setToolTip(QStringLiteral("Specify the name of the CD that this album is located on.  That name will be "
                                    "displayed if you try to display the album when the CD is not loaded"));
    form->addRow(QStringLiteral("Located on CD of the Name:"), m_cd);
    layout->addLayout(form);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_name, &QLineEdit::textChanged, this, &AlbumOnShelfDialog::updateState);
    connect(m_path, &QLineEdit::textChanged, this, &AlbumOnShelfDialog::updateState);
    connect(m_wildcard, &QCheckBox::toggled, this, &AlbumOnShelfDialog::onWildcardToggled);
    connect(m_browse, &QPushButton::clicked, this, &AlbumOnShelfDialog::onBrowse);
    connect(m_colorButton, &QPushButton::clicked, this, [this] { chooseColor(m_colorButton, &m_color); });
    connect(m_fontColorButton, &QPushButton::clicked, this, [this] { chooseColor(m_fontColorButton, &m_fontColor); });
    // Runs once so the OK button and the CD field match the starting values.
    updateState();
}

QPushButton *AlbumOnShelfDialog::okButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

void AlbumOnShelfDialog::showColor(QPushButton *button, const QColor &color)
{
    // A 40 by 14 swatch of the colour is the button's only content.
    QPixmap swatch(40, 14);
    swatch.fill(color);
    button->setIcon(QIcon(swatch));
    button->setIconSize(swatch.size());
}

void AlbumOnShelfDialog::chooseColor(QPushButton *button, QColor *color)
{
    const QColor chosen = QColorDialog::getColor(*color, this);
    // An invalid colour means the colour dialog was cancelled; the old colour stays.
    if (!chosen.isValid())
        return;
    *color = chosen;
    showColor(button, chosen);
}

void AlbumOnShelfDialog::updateState()
{
    // OK needs both a name and a path, the same pair holdsAlbum checks.
    okButton()->setEnabled(!m_name->text().isEmpty() && !m_path->text().isEmpty());
    // A "%" path is resolved first so the volume check looks at the real location.
    const QString path = m_locations.resolvedPath(m_path->text());
    const bool onCd = !path.isEmpty() && m_locations.volumeOf(path).isRemovableOrCd();
    m_cd->setEnabled(onCd);
    // The CD name is proposed from the volume only when the field is empty, so typed text is kept;
    // a path on other media leaves the field disabled.
    if (onCd && m_cd->text().isEmpty())
        m_cd->setText(m_locations.volumeOf(path).identity());
}

void AlbumOnShelfDialog::onWildcardToggled(bool on)
{
    const QString path = m_path->text();
    // wildcardPath leaves paths off the program's file system unchanged, so checking the box may
    // not change the text; setText then runs updateState through textChanged.
    m_path->setText(on ? m_locations.wildcardPath(path) : m_locations.resolvedPath(path));
}

void AlbumOnShelfDialog::onBrowse()
{
    if (!m_chooser)
        return;
    const QString chosen = m_chooser(m_locations.resolvedPath(m_path->text()));
    // An empty result means the choice was cancelled.
    if (chosen.isEmpty())
        return;
    m_path->setText(m_wildcard->isChecked() ? m_locations.wildcardPath(chosen) : chosen);
    // A name the user typed is kept; only an empty name is filled from the chosen album.
    if (m_name->text().isEmpty())
        m_name->setText(Shelf::getalbumname(chosen));
}

ShelfSlot AlbumOnShelfDialog::slot() const
{
    ShelfSlot s;
    s.name = m_name->text();
    s.path = m_path->text();
    s.color = VclColor::fromQColor(m_color).toText();
    s.height = QString::number(m_height->value());
    s.style = QString::number(m_style->currentIndex());
    s.font = m_font->currentFont().family();
    s.fontColor = VclColor::fromQColor(m_fontColor).toText();
    s.fontSize = QString::number(m_fontSize->value());
    // A disabled CD field, meaning the album is not on removable media or a CD, saves an empty CD
    // name.
    s.cd = m_cd->isEnabled() ? m_cd->text() : QString();
    return s;
}
