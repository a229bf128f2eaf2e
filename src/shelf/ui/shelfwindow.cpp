// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/ui/shelfwindow.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/messageservice.h"
#include "shelf/pendingadditions.h"
#include "shelf/shelf.h"
#include "shelf/ui/albumonshelfdialog.h"
#include "shelf/ui/shelfspineview.h"

namespace {

// The file filter offered by the standard open and save dialogs in chooseShelfFile; it is not used
// when the options supply their own shelf file chooser.
const QString ShelfFilter = QStringLiteral("Mavo Album Shelf File (*.shelf)");

} // namespace

ShelfWindow::ShelfWindow(const ShelfLocations &locations, MessageService &messages, ShelfWindowOptions options,
                         QWidget *parent)
    : QDialog(parent), m_messages(messages), m_options(std::move(options))
{
    setObjectName(QStringLiteral("dlgShelf"));
    setWindowFlag(Qt::Tool);
    // The Shelf is a child of the window and is destroyed with it. It gets the options before
    // buildWindow runs, because the spine view is built around this shelf pointer.
    m_shelf = new Shelf(locations, messages, this);
    m_shelf->setAdd2Shelf(m_options.add2Shelf);
    m_shelf->setRememberedShelf(m_options.rememberedShelf);
    m_shelf->setOpenAlbumPath(m_options.openAlbumPath);
    buildWindow();
    // Connecting before loadCurrent means any change signal that loading emits already reaches
    // refresh. The explicit refresh below covers a load that emits none.
    connect(m_shelf, &Shelf::changed, this, &ShelfWindow::refresh);
    m_shelf->loadCurrent();
    refresh();
}

ShelfWindow::~ShelfWindow() = default;

// Builds three rows from top to bottom: the title heading, the spine view between the two scroll
// arrows, and the button row. Whether the arrows and the Add and Browse buttons are visible is
// left to refresh.
void ShelfWindow::buildWindow()
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Without auto-fill the white Window colour of the palette would not be painted behind the
    // children.
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("lblShelfTitle"));
    m_heading->setAlignment(Qt::AlignCenter);
    QFont headingFont = m_heading->font();
    // The heading uses the default font, made 8 points larger and bold.
    headingFont.setPointSize(headingFont.pointSize() + 8);
    headingFont.setBold(true);
    m_heading->setFont(headingFont);
    // The custom policy sends right clicks to onHeadingMenu; refresh switches it off for read-only
    // shelves.
    m_heading->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_heading, &QLabel::customContextMenuRequested, this, &ShelfWindow::onHeadingMenu);
    layout->addWidget(m_heading);

    auto *row = new QHBoxLayout;
    m_left = new QToolButton(this);
    m_left->setArrowType(Qt::LeftArrow);
    m_left->setToolTip(QStringLiteral("Scroll shelf to the left"));
    m_right = new QToolButton(this);
    m_right->setArrowType(Qt::RightArrow);
    m_right->setToolTip(QStringLiteral("Scroll shelf to the right"));
    m_spines = new ShelfSpineView(m_shelf, this);
    row->addWidget(m_left);
    row->addWidget(m_spines);
    row->addWidget(m_right);
    layout->addLayout(row);
    // Each arrow moves by one whole screen of Shelf::VisibleSpines slots, and refresh then clamps
    // the result.
    connect(m_left, &QToolButton::clicked, this, [this] { scrollBy(-1); });
    connect(m_right, &QToolButton::clicked, this, [this] { scrollBy(1); });
    connect(m_spines, &ShelfSpineView::slotClicked, this, &ShelfWindow::onSlotClicked);
    connect(m_spines, &ShelfSpineView::contextMenuRequested, this, &ShelfWindow::onSpineMenu);

    auto *buttons = new QHBoxLayout;
    m_shelfButton = new QPushButton(QStringLiteral("Shelf..."), this);
    m_shelfButton->setToolTip(QStringLiteral("Allows you to open other shelves and create new ones"));
    m_shelfMenu = new QMenu(m_shelfButton);
    // The menu is rebuilt each time it is about to show, so it follows the current shelf. "Open
    // Default Shelf" appears only while a shelf is remembered, and the editing entries appear only
    // for a writable shelf.
    connect(m_shelfMenu, &QMenu::aboutToShow, this, [this] {
        m_shelfMenu->clear();
        m_shelfMenu->addAction(QStringLiteral("New Shelf..."), this, &ShelfWindow::onNewShelf);
        m_shelfMenu->addAction(QStringLiteral("Open Shelf..."), this, &ShelfWindow::onOpenShelf);
        if (!m_shelf->rememberedShelf().isEmpty())
            m_shelfMenu->addAction(QStringLiteral("Open Default Shelf"), this, [this] { m_shelf->openDefaultShelf(); });
        m_shelfMenu->addAction(QStringLiteral("Save Shelf as..."), this, &ShelfWindow::onSaveShelfAs);
        if (!m_shelf->isReadOnly()) {
            m_shelfMenu->addSeparator();
            addShelfEntries(m_shelfMenu);
        }
    });
    m_shelfButton->setMenu(m_shelfMenu);
    m_addButton = new QPushButton(QStringLiteral("Add Album..."), this);
    m_addButton->setToolTip(QStringLiteral("Click here to add an album to your shelf"));
    m_browseButton = new QPushButton(QStringLiteral("Browse for Album..."), this);
    m_browseButton->setToolTip(QStringLiteral("Click here to browse for an album to open"));
    m_closeButton = new QPushButton(QStringLiteral("Close"), this);
    m_closeButton->setObjectName(QStringLiteral("btnClose"));
    // With auto-default off, none of these buttons becomes the default button when it takes focus,
    // so Enter does not press it.
    m_closeButton->setAutoDefault(false);
    m_addButton->setAutoDefault(false);
    m_browseButton->setAutoDefault(false);
    m_shelfButton->setAutoDefault(false);
    buttons->addWidget(m_shelfButton);
    buttons->addStretch(1);
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_browseButton);
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);
    // Adds at the location the shelf proposes, starting from slot 0; editSlot ignores a negative
    // slot and a read-only shelf.
    connect(m_addButton, &QPushButton::clicked, this, [this] { editSlot(m_shelf->getNewAlbumLocation(0), true); });
    connect(m_browseButton, &QPushButton::clicked, this, &ShelfWindow::onBrowseForAlbum);
    // Close takes the same path as Escape, through the overridden reject with its question and
    // save.
    connect(m_closeButton, &QPushButton::clicked, this, &ShelfWindow::reject);
}

// Brings the widgets in line with the shelf. The shelf clamps the offset first, so a removal or a
// scroll past the end still shows a valid screen. The right arrow shows while slots remain beyond
// this screen: if VisibleSpines were 10 with 25 slots, offsets 0 and 10 show it, but offset 20
// does not, because 20 + 10 >= 25.
void ShelfWindow::refresh()
{
    const int offset = m_shelf->clampedOffset(m_spines->offset());
    if (offset != m_spines->offset())
        m_spines->setOffset(offset);
    // The title comes from the shelf's caption for the shown offset; the heading text and colour
    // come from the shelf's title settings.
    setWindowTitle(m_shelf->caption(offset));
    m_heading->setText(m_shelf->title());
    QPalette headingColors = m_heading->palette();
    headingColors.setColor(QPalette::WindowText, m_shelf->titleColor().toQColor());
    m_heading->setPalette(headingColors);
    // Read-only shelves get no heading menu. onHeadingMenu checks again, because this policy only
    // changes when a refresh runs.
    m_heading->setContextMenuPolicy(m_shelf->isReadOnly() ? Qt::NoContextMenu : Qt::CustomContextMenu);
    m_left->setVisible(offset > 0);
    m_right->setVisible(offset + Shelf::VisibleSpines < m_shelf->slotCount());
    // Add is hidden for read-only shelves and in kiosk mode; Browse is hidden only in kiosk mode.
    m_addButton->setVisible(!m_shelf->isReadOnly() && !m_options.kioskMode);
    m_browseButton->setVisible(!m_options.kioskMode);
    m_spines->update();
}

// Negative screens scroll left. The sum may fall outside the shelf, and refresh corrects it
// through clampedOffset.
void ShelfWindow::scrollBy(int screens)
{
    m_spines->setOffset(m_spines->offset() + screens * Shelf::VisibleSpines);
    refresh();
}

QString ShelfWindow::rememberedShelf() const
{
    return m_shelf->rememberedShelf();
}

// A free slot opens the editor in adding mode, and any other slot without an album does nothing.
// An album slot is opened through the shelf. Only OpenResult::Open announces the path and closes
// the window with Accepted; any other result leaves the window open.
void ShelfWindow::onSlotClicked(int slot)
{
    const ShelfSlot s = m_shelf->slotAt(slot);
    if (!s.holdsAlbum()) {
        if (s.isFree())
            editSlot(slot, true);
        return;
    }
    if (m_shelf->openAlbum(slot) == Shelf::OpenResult::Open) {
        Q_EMIT albumChosen(m_shelf->chosenPath());
        chooseAlbum(m_shelf->chosenPath());
    }
}

// The path is stored before finish saves the shelf and accept closes the window, so chosenPath()
// already answers when exec returns Accepted.
void ShelfWindow::chooseAlbum(const QString &path)
{
    m_chosenPath = path;
    finish();
    accept();
}

// Only a writable shelf and a slot of 0 or more reach the dialog. storeSlot runs only when the
// dialog is accepted, so Cancel stores nothing.
void ShelfWindow::editSlot(int slot, bool adding)
{
    if (m_shelf->isReadOnly() || slot < 0)
        return;
    AlbumOnShelfDialog dialog(m_shelf->editableSlot(slot, adding), adding, m_shelf->locations(),
                              m_options.albumChooser, this);
    if (dialog.exec() == QDialog::Accepted)
        m_shelf->storeSlot(slot, dialog.slot(), adding);
}

// Shared by the "Shelf..." menu and the spine context menu; both callers add these entries only
// for a writable shelf.
void ShelfWindow::addShelfEntries(QMenu *menu)
{
    menu->addAction(QStringLiteral("Shelf Name..."), this, &ShelfWindow::onShelfName);
    menu->addAction(QStringLiteral("Shelf Title Color..."), this, &ShelfWindow::onShelfTitleColor);
    menu->addAction(QStringLiteral("Remove Missing Albums"), this, [this] { m_shelf->removeMissingAlbums(); });
}

// The entries depend on the slot: "Add Album..." for a free slot of 0 or more on a writable shelf,
// the album entries for a slot holding an album (editing only when writable), and the shelf
// entries when writable.
void ShelfWindow::onSpineMenu(int slot, const QPoint &globalPos)
{
    QMenu menu(this);
    const ShelfSlot s = m_shelf->slotAt(slot);
    const bool writable = !m_shelf->isReadOnly();
    if (slot >= 0 && s.isFree() && writable)
        menu.addAction(QStringLiteral("Add Album..."), this, [this, slot] { editSlot(slot, true); });
    if (s.holdsAlbum()) {
        menu.addAction(QStringLiteral("Open Album"), this, [this, slot] { onSlotClicked(slot); });
        if (writable) {
            menu.addAction(QStringLiteral("Album Properties"), this, [this, slot] { editSlot(slot, false); });
            menu.addAction(QStringLiteral("Remove Album from Shelf"), this, [this, slot] { m_shelf->removeAlbum(slot); });
        }
    }
    if (writable) {
        menu.addSeparator();
        addShelfEntries(&menu);
    }
    // A read-only shelf clicked away from any album gives an empty menu, and an empty menu is not
    // shown.
    if (!menu.isEmpty())
        menu.exec(globalPos);
}

// The same three shelf entries as addShelfEntries, built here directly. pos is in heading
// coordinates, hence mapToGlobal.
void ShelfWindow::onHeadingMenu(const QPoint &pos)
{
    if (m_shelf->isReadOnly())
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("Shelf Name.."), this, &ShelfWindow::onShelfName);
    menu.addAction(QStringLiteral("Shelf Title Color.."), this, &ShelfWindow::onShelfTitleColor);
    menu.addAction(QStringLiteral("Remove Missing Albums"), this, [this] { m_shelf->removeMissingAlbums(); });
    menu.exec(m_heading->mapToGlobal(pos));
}

// Does nothing without an album chooser, and an empty answer keeps the window open. A chosen file
// is handed to PendingAdditions with the add2Shelf setting, and then the window closes with it as
// the chosen album.
void ShelfWindow::onBrowseForAlbum()
{
    if (!m_options.albumChooser)
        return;
    const QString chosen = m_options.albumChooser(m_shelf->locations().dataFolder());
    if (chosen.isEmpty())
        return;
    PendingAdditions::addFileToShelf(m_shelf->locations(), m_options.add2Shelf, chosen);
    chooseAlbum(chosen);
}

// The injected chooser takes precedence over the standard dialogs; both start in the data folder,
// and an empty result means the choice was cancelled.
QString ShelfWindow::chooseShelfFile(const QString &caption, bool save)
{
    const QString folder = m_shelf->locations().dataFolder();
    if (m_options.shelfFileChooser)
        return m_options.shelfFileChooser(caption, folder, save);
    return save ? QFileDialog::getSaveFileName(this, caption, folder, ShelfFilter)
                : QFileDialog::getOpenFileName(this, caption, folder, ShelfFilter);
}

// Like opening and saving below, this does nothing for an empty path, and announces the remembered
// shelf only when the shelf reports success.
void ShelfWindow::onNewShelf()
{
    const QString path = chooseShelfFile(QStringLiteral("Select a Shelf file"), true);
    if (!path.isEmpty() && m_shelf->newShelf(path))
        Q_EMIT rememberedShelfChanged(m_shelf->rememberedShelf());
}

void ShelfWindow::onOpenShelf()
{
    const QString path = chooseShelfFile(QStringLiteral("Specify a Shelf filename"), false);
    if (!path.isEmpty() && m_shelf->openShelf(path))
        Q_EMIT rememberedShelfChanged(m_shelf->rememberedShelf());
}

void ShelfWindow::onSaveShelfAs()
{
    const QString path = chooseShelfFile(QStringLiteral("Save Shelf as"), true);
    if (!path.isEmpty() && m_shelf->saveShelfAs(path))
        Q_EMIT rememberedShelfChanged(m_shelf->rememberedShelf());
}

void ShelfWindow::onShelfName()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("Shelf Name"),
                                               QStringLiteral("Enter the new name for your shelf"), QLineEdit::Normal,
                                               m_shelf->title(), &ok);
    // ok is false when the dialog is cancelled; an accepted empty name is still passed on.
    if (ok)
        m_shelf->setTitle(name);
}

void ShelfWindow::onShelfTitleColor()
{
    const QColor chosen = QColorDialog::getColor(m_shelf->titleColor().toQColor(), this);
    // The dialog returns an invalid colour when cancelled, and that leaves the title colour
    // unchanged.
    if (chosen.isValid())
        m_shelf->setTitleColor(VclColor::fromQColor(chosen));
}

// Both chooseAlbum and reject lead here, and m_finished makes the save and the announcement happen
// only once per window.
void ShelfWindow::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_shelf->saveEntries();
    Q_EMIT rememberedShelfChanged(m_shelf->rememberedShelf());
}

// With an album open, the window just saves and closes. With none open, the question is asked
// first: No keeps the window open, and Yes records exitRequested for the caller before the save.
void ShelfWindow::reject()
{
    if (!m_options.albumOpen) {
        if (!m_messages.ask(MessageKind::Confirmation, m_options.closeQuestion))
            return;
        m_exitRequested = true;
    }
    finish();
    QDialog::reject();
}
