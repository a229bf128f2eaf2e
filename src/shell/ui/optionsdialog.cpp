// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ui/optionsdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/messageservice.h"
#include "platform/mediaformatprobe.h"
#include "shell/settingsrules.h"
#include "shell/slideshowspeedscale.h"

namespace {

// The position of each entry is the stored imageViewingQuality number, so index 0 is the fast low
// setting and index 2 the slower high one; listIndex clamps against the size of this list.
const QStringList ImageQualities = {QStringLiteral("Low Quality (Fast)"), QStringLiteral("Medium Quality"),
                                    QStringLiteral("High Quality (Slower)")};
// The index of each entry is the number stored in uiSkin, and listIndex clamps stored values to
// these three entries.
const QStringList Skins = {QStringLiteral("Classic"), QStringLiteral("Windows XP"), QStringLiteral("Office XP")};

// Qt parenting gives ownership of the box to parent, and the object name lets the box be found
// with findChild.
QCheckBox *checkBox(const QString &text, const char *name, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Items are added in list order, so a combo index is the same number as the setting it stands for.
QComboBox *listBox(const QStringList &items, const char *name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    return box;
}

// A stored index outside the list shows the nearest entry.
int listIndex(int stored, const QStringList &items)
{
    // For example, a stored skin of 7 against the three skins shows index 2, and a stored -3 shows
    // index 0.
    return SettingsRules::clampTo(stored, 0, int(items.size()) - 1);
}

} // namespace

// The default detector builds a fresh MediaFormatProbe on each call. The tabs create every control
// and store it in a member pointer, and only then does fill() copy the settings in.
OptionsDialog::OptionsDialog(const Settings &settings, MessageService &messages, const QString &applicationTitle,
                             QWidget *parent)
    : QDialog(parent),
      m_messages(messages),
      m_applicationTitle(applicationTitle),
      m_detector([] { return MediaFormatProbe().detect(); })
{
    setWindowTitle(QStringLiteral("Options"));
    setObjectName(QStringLiteral("OptionsDialog"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->setTabPosition(QTabWidget::West);
    m_tabs->addTab(createViewingTab(), QStringLiteral("Viewing"));
    m_tabs->addTab(createOtherTab(), QStringLiteral("Other"));

    // Only OK and Cancel reach accept/reject. The Help button has HelpRole, which does not close
    // the dialog, so its clicked signal is wired to onHelp separately.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("helpButton"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &OptionsDialog::onHelp);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    // fill() must come last because it writes to every control pointer that the two tab builders
    // set; called earlier, it would reach null members.
    fill(settings);
}

OptionsDialog::~OptionsDialog() = default;

QWidget *OptionsDialog::createViewingTab()
{
    auto *tab = new QWidget(this);
    auto *layout = new QVBoxLayout(tab);

    auto *slideshow = new QGroupBox(QStringLiteral("Slideshow"), tab);
    auto *slideshowLayout = new QGridLayout(slideshow);
    m_speedText = new QLineEdit(slideshow);
    m_speedText->setObjectName(QStringLiteral("speedText"));
    m_speedText->setReadOnly(true);
    m_speedSlider = new QSlider(Qt::Horizontal, slideshow);
    m_speedSlider->setObjectName(QStringLiteral("speedSlider"));
    // A page step of 1 makes a click on the groove move a single speed position instead of jumping
    // several.
    m_speedSlider->setRange(SlideshowSpeedScale::FirstPosition, SlideshowSpeedScale::LastPosition);
    m_speedSlider->setPageStep(1);
    m_speedSlider->setTickPosition(QSlider::TicksBelow);
    // valueChanged also fires for the programmatic setValue in fill(); onSliderMoved drops those
    // calls while m_shown is false.
    connect(m_speedSlider, &QSlider::valueChanged, this, &OptionsDialog::onSliderMoved);
    slideshowLayout->addWidget(new QLabel(QStringLiteral("Slideshow Speed:"), slideshow), 0, 0);
    slideshowLayout->addWidget(m_speedText, 0, 1, 1, 3);
    slideshowLayout->addWidget(new QLabel(QStringLiteral("Slower"), slideshow), 1, 0);
    slideshowLayout->addWidget(m_speedSlider, 1, 1, 1, 2);
    slideshowLayout->addWidget(new QLabel(QStringLiteral("Faster"), slideshow), 1, 3);
    m_alwaysLoop = checkBox(QStringLiteral("Continuously loop slideshow.  After final page go back to start"),
                            "alwaysLoop", slideshow);
    m_alwaysLoop->setToolTip(QStringLiteral(
        "If checked, the slideshow will never stop, when the final page is reached it returns to the start of the "
        "album\n(Has no effect on albums that automatically play themselves)"));
    slideshowLayout->addWidget(m_alwaysLoop, 2, 0, 1, 4);
    layout->addWidget(slideshow);

    auto *multimedia = new QGroupBox(QStringLiteral("Multimedia"), tab);
    auto *multimediaLayout = new QVBoxLayout(multimedia);
    m_videosInOwnWindow = checkBox(QStringLiteral("Always show videos in own window"), "videosInOwnWindow", multimedia);
    m_extendedFormats = checkBox(QStringLiteral("Play all extended formats natively (e.g. MP3, MPEG, WMA)"),
                                 "extendedFormats", multimedia);
    m_detectButton = new QPushButton(QStringLiteral("Detect formats supported on this System"), multimedia);
    m_detectButton->setObjectName(QStringLiteral("detectButton"));
    // toggled fires for both programmatic and user changes, which keeps the detect button's
    // enabled state in step with the box. clicked fires only for the reader's own action, so
    // detection never runs while fill() sets the box.
    connect(m_extendedFormats, &QCheckBox::toggled, m_detectButton, &QWidget::setEnabled);
    connect(m_extendedFormats, &QCheckBox::clicked, this, &OptionsDialog::onExtendedFormatsClicked);
    connect(m_detectButton, &QPushButton::clicked, this, &OptionsDialog::detectFormats);
    multimediaLayout->addWidget(m_videosInOwnWindow);
    multimediaLayout->addWidget(m_extendedFormats);
    multimediaLayout->addWidget(m_detectButton, 0, Qt::AlignLeft);
    layout->addWidget(multimedia);

    auto *quality = new QGroupBox(QStringLiteral("Image Display Quality"), tab);
    auto *qualityLayout = new QGridLayout(quality);
    m_imageQuality = listBox(ImageQualities, "imageQuality", quality);
    qualityLayout->addWidget(new QLabel(QStringLiteral("Specify the quality used to display images:"), quality), 0, 0, 1, 2);
    qualityLayout->addWidget(new QLabel(QStringLiteral("Image Quality:"), quality), 1, 0);
    qualityLayout->addWidget(m_imageQuality, 1, 1);
    layout->addWidget(quality);
    // The stretch takes up the spare height so the three group boxes stay packed at the top of the
    // tab.
    layout->addStretch(1);
    return tab;
}

QWidget *OptionsDialog::createOtherTab()
{
    auto *tab = new QWidget(this);
    auto *layout = new QVBoxLayout(tab);
    auto *other = new QGroupBox(QStringLiteral("Other Settings"), tab);
    auto *otherLayout = new QGridLayout(other);
    m_largeToolbar = checkBox(QStringLiteral("Display Large Toolbar buttons"), "largeToolbar", other);
    m_loadWarning = checkBox(QStringLiteral("Prompt for confirmation before launching programs"), "loadWarning", other);
    connect(m_loadWarning, &QCheckBox::clicked, this, &OptionsDialog::onLoadWarningClicked);
    m_chapterNamesOnly = checkBox(QStringLiteral("Only show chapter names in \"Go to Page\" menu item"),
                                  "chapterNamesOnly", other);
    m_progressDialog = checkBox(QStringLiteral("Show a progress dialog when loading pages"), "progressDialog", other);
    m_addToShelf = checkBox(QStringLiteral("Automatically add all albums I open to the album shelf"), "addToShelf", other);
    m_skin = listBox(Skins, "skin", other);
    // The five check boxes take rows 0 to 4 and span both columns. The skin label and combo then
    // share row 5.
    int row = 0;
    for (QCheckBox *box : {m_largeToolbar, m_loadWarning, m_chapterNamesOnly, m_progressDialog, m_addToShelf})
        otherLayout->addWidget(box, row++, 0, 1, 2);
    otherLayout->addWidget(new QLabel(QStringLiteral("User Interface Style:"), other), row, 0);
    otherLayout->addWidget(m_skin, row, 1);
    layout->addWidget(other);
    layout->addStretch(1);
    return tab;
}

// m_shown is false while the controls are set, so every slot ignores the signals these setters
// raise. It becomes true only at the end, once the reader can act.
void OptionsDialog::fill(const Settings &settings)
{
    m_shown = false;
    m_storedSpeedPercent = settings.userSSDelayPercent;
    m_speedSlider->setValue(SlideshowSpeedScale::positionFor(settings.userSSDelayPercent));
    // This reset comes after setValue, so a fill never counts as a slider move; chosenSpeedPercent
    // then returns the stored percent.
    m_speedMoved = false;
    // The text shows the stored percent itself, not the percent of the slider position, so it
    // matches exactly what OK would keep.
    m_speedText->setText(SlideshowSpeedScale::speedText(settings.userSSDelayPercent));
    m_alwaysLoop->setChecked(settings.slideshowAlwaysLoop);
    m_videosInOwnWindow->setChecked(settings.alwaysShowVideosInOwnWindow);
    m_extendedFormats->setChecked(settings.extendedFormatSupport);
    m_detectButton->setEnabled(settings.extendedFormatSupport);
    // Only detectFormats replaces this list. Unchecking extended formats leaves it unchanged, and
    // applyTo writes it back either way.
    m_supportedFormats = settings.supportedMCIFormats;
    m_storedImageQuality = settings.imageViewingQuality;
    m_imageQuality->setCurrentIndex(listIndex(settings.imageViewingQuality, ImageQualities));
    m_largeToolbar->setChecked(settings.largeToolbarImages);
    m_loadWarning->setChecked(settings.applicationLoadWarning);
    // The box is the inverse of the setting: checked means showAllPages is false.
    m_chapterNamesOnly->setChecked(!settings.showAllPages);
    m_progressDialog->setChecked(settings.showDlgProgress);
    m_addToShelf->setChecked(settings.add2Shelf);
    m_storedSkin = settings.uiSkin;
    m_skin->setCurrentIndex(listIndex(settings.uiSkin, Skins));
    // Every fill starts the dialog on the Viewing tab.
    m_tabs->setCurrentIndex(0);
    m_shown = true;
}

// Once a move has been made, the text shows the percent of the new position, and
// chosenSpeedPercent reads the slider instead of the stored value.
void OptionsDialog::onSliderMoved(int position)
{
    if (!m_shown)
        return;
    m_speedMoved = true;
    m_speedText->setText(SlideshowSpeedScale::speedText(SlideshowSpeedScale::percentAt(position)));
}

// If the reader opens the dialog and presses OK without touching the slider, the stored percent
// comes back unchanged, because m_speedMoved is set only by slider changes after fill().
int OptionsDialog::chosenSpeedPercent() const
{
    // A speed set with the slideshow keys may lie between two slider
    // positions; it is kept unless the reader moves the slider.
    return m_speedMoved ? SlideshowSpeedScale::percentAt(m_speedSlider->value()) : m_storedSpeedPercent;
}

// Checking the box runs detection at once. Unchecking it does nothing more here, and the toggled
// connection disables the detect button.
void OptionsDialog::onExtendedFormatsClicked(bool checked)
{
    if (m_shown && checked)
        detectFormats();
}

// Unchecking only shows the notice and does not undo the choice, so the box stays unchecked.
// Checking the box shows nothing.
void OptionsDialog::onLoadWarningClicked(bool checked)
{
    if (m_shown && !checked)
        m_messages.information(QStringLiteral(
            "Because applications can contain viruses or malicious code, it is NOT recommended that you deselect "
            "this option unless you are confident of the origin of the albums that you use!"));
}

// The result always replaces m_supportedFormats, so a detection that finds nothing clears a list
// found earlier.
void OptionsDialog::detectFormats()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty detector, for example one passed to setFormatDetector, counts as finding no
    // extensions.
    const QStringList extensions = m_detector ? m_detector() : QStringList();
    // The cursor is restored before either message box opens, so the box shows the normal pointer.
    QApplication::restoreOverrideCursor();
    m_supportedFormats = SettingsRules::mediaFormatList(extensions);
    if (m_supportedFormats.isEmpty()) {
        m_messages.information(
            QStringLiteral("%1 could not detect support for any multimedia file types on this system").arg(m_applicationTitle));
        return;
    }
    // A copy is made so the stored list keeps its ';' separators while the message lists the types
    // separated by spaces.
    QString shown = m_supportedFormats;
    shown.replace(u';', u' ');
    m_messages.information(
        QStringLiteral("%1 has detected support on this system for the following file types:").arg(m_applicationTitle)
        + QStringLiteral("\n\n") + shown);
}

void OptionsDialog::onHelp()
{
    // Tab 0 is Viewing; any other index asks for the Other topic.
    Q_EMIT helpRequested(m_tabs->currentIndex() == 0 ? viewingHelpTopic() : otherHelpTopic());
}

// Each control shown in the dialog is written back. The combos keep an out-of-range stored value
// unless the reader picks a different entry. For example, a stored skin of 7 shows entry 2:
// leaving it on 2 writes 7 back, while choosing 1 writes 1.
void OptionsDialog::applyTo(Settings &settings) const
{
    settings.userSSDelayPercent = chosenSpeedPercent();
    settings.slideshowAlwaysLoop = m_alwaysLoop->isChecked();
    settings.alwaysShowVideosInOwnWindow = m_videosInOwnWindow->isChecked();
    settings.extendedFormatSupport = m_extendedFormats->isChecked();
    // The detected list is saved even when extended formats is unchecked.
    settings.supportedMCIFormats = m_supportedFormats;
    // A stored index off the list is kept unless the reader chose an entry.
    if (m_imageQuality->currentIndex() != listIndex(m_storedImageQuality, ImageQualities))
        settings.imageViewingQuality = m_imageQuality->currentIndex();
    else
        settings.imageViewingQuality = m_storedImageQuality;
    settings.largeToolbarImages = m_largeToolbar->isChecked();
    settings.applicationLoadWarning = m_loadWarning->isChecked();
    settings.showAllPages = !m_chapterNamesOnly->isChecked();
    settings.showDlgProgress = m_progressDialog->isChecked();
    settings.add2Shelf = m_addToShelf->isChecked();
    if (m_skin->currentIndex() != listIndex(m_storedSkin, Skins))
        settings.uiSkin = m_skin->currentIndex();
    else
        settings.uiSkin = m_storedSkin;
}
