// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ui/pageobjectactions.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QMenu>

#include "base/messageservice.h"
#include "page/objects/buttons/mediabutton.h"
#include "page/objects/buttons/specialbutton.h"
#include "page/objects/contents/contentsobject.h"
#include "page/objects/pageobject.h"
#include "page/objects/text/richtextobject.h"
#include "page/ui/mediabuttonwidget.h"
#include "page/ui/mediadisplay.h"
#include "page/ui/pageobjectcontrols.h"
#include "page/ui/pageobjectwidget.h"
#include "sharing/textclipboard.h"
#include "thumbnails/ui/imageindexobjectwidget.h"
#include "storage/albumrecord.h"

namespace {

/** Shows the hourglass for the life of the guard, so no failure leaves it on. */
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is forbidden, so a single guard matches exactly one set/restore pair.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The kind is taken from the live object, replacing whatever fromRecord set.
ClickedObject clickedObject(const PageObject &object)
{
    ClickedObject clicked = ClickedObject::fromRecord(object.record());
    clicked.kind = object.kind();
    return clicked;
}

} // namespace

// The dispatcher and media control share this object's album, controls and message service.
// Contents page requests are passed straight on as pageCodeRequested. A Play request for a button
// that has not opened its file takes the same path as a click on that button.
PageObjectActions::PageObjectActions(PageObjectControls &controls, const AlbumRecord &album, Launcher &launcher,
                                     MessageService &messages, QObject *parent)
    : QObject(parent)
    , m_controls(controls)
    , m_album(album)
    , m_messages(&messages)
    , m_dispatcher(album, messages)
    , m_launcher(launcher)
    , m_media(controls, messages)
{
    connect(&controls, &PageObjectControls::objectPressed, this, &PageObjectActions::onObjectPressed);
    connect(&controls, &PageObjectControls::objectClicked, this, &PageObjectActions::onObjectClicked);
    connect(&controls, &PageObjectControls::anchorClicked, this, &PageObjectActions::onAnchorClicked);
    connect(&controls, &PageObjectControls::controlsShown, this, &PageObjectActions::onPageShown);
    connect(&controls, &PageObjectControls::contentsPageRequested, this, &PageObjectActions::pageCodeRequested);
    connect(&m_media, &PageMediaControl::playRequested, this, [this](MediaButtonWidget *button) {
        viewModeClickObject(&button->object());
    });
}

PageObjectActions::~PageObjectActions() = default;

// Both members are updated as well, so the dispatcher, the media control and this class all report
// through the same service.
void PageObjectActions::setMessageService(MessageService &messages)
{
    m_messages = &messages;
    m_dispatcher.setMessageService(messages);
    m_media.setMessageService(messages);
}

// A press with any mouse button makes a media button active before its click arrives. The right
// button also opens the context menu.
void PageObjectActions::onObjectPressed(PageObject *object, Qt::MouseButton button, const QPoint &globalPos)
{
    if (MediaButtonWidget *media = m_media.buttonOf(object))
        m_media.setActiveMediaControl(media);
    if (button == Qt::RightButton)
        showContextMenu(object, globalPos);
}

void PageObjectActions::onObjectClicked(PageObject *object)
{
    viewModeClickObject(object);
}

void PageObjectActions::onAnchorClicked(PageObject *, const QString &anchor)
{
    onRichTextLinkClicked(anchor);
}

void PageObjectActions::onPageShown()
{
    m_media.pageShown();
    refreshToggleButtons();
}

// The dispatcher turns the click into an action. The source is the object's media widget, or null
// when it has none. Clicks on buttons repaint the toggle buttons afterwards.
void PageObjectActions::viewModeClickObject(PageObject *object, bool playInNewWindow)
{
    if (!object)
        return;
    perform(m_dispatcher.viewModeClickObject(clickedObject(*object), playInNewWindow), m_media.buttonOf(object));
    if (object->kind() == ObjectKind::Button)
        refreshToggleButtons();
}

void PageObjectActions::onRichTextLinkClicked(const QString &address)
{
    perform(m_dispatcher.onRichTextLinkClicked(address), nullptr);
}

// The runner carries out what it can. Only actions it returns as ForWindow are turned into window
// signals here.
void PageObjectActions::perform(const ClickAction &action, MediaButtonWidget *source)
{
    ClickActionRunner runner(m_launcher, *m_messages);
    if (runner.run(action) == ClickActionRunner::Outcome::ForWindow)
        performForWindow(action, source);
}

// PlayMedia needs a source widget. Rich-text links pass null, so a PlayMedia action from a link
// does nothing here. Kinds not listed are ignored.
void PageObjectActions::performForWindow(const ClickAction &action, MediaButtonWidget *source)
{
    switch (action.kind) {
    case ClickAction::Kind::OpenPage:
        Q_EMIT pageCodeRequested(action.pageCode);
        break;
    case ClickAction::Kind::LoadAlbum:
        Q_EMIT albumLoadRequested(action.path);
        break;
    case ClickAction::Kind::RunFunction:
        Q_EMIT viewerFunctionRequested(action.function);
        break;
    case ClickAction::Kind::PlayMedia:
        if (source)
            playItem(source, action.ownWindow);
        break;
    case ClickAction::Kind::MediaTransport:
        playMediaLink(action);
        break;
    case ClickAction::Kind::ShowImage:
        // A null object means the image is not tied to a page object, unlike DisplayImage from the
        // menu.
        Q_EMIT showImageRequested(action.path, nullptr);
        break;
    case ClickAction::Kind::PrintFile:
        Q_EMIT printFileRequested(action.path);
        break;
    default:
        break;
    }
}

void PageObjectActions::playMediaLink(const ClickAction &action)
{
    switch (action.media) {
    case MediaCommand::Play:
        // A named file makes its button active first; without a match the active one plays.
        if (!action.path.isEmpty() && !m_media.activeMediaControl(true, action.path))
            return;
        m_media.btnplayClick(TransportButton::Play);
        break;
    case MediaCommand::Pause:
        m_media.btnplayClick(TransportButton::Pause);
        break;
    case MediaCommand::Stop:
        m_media.btnplayClick(TransportButton::Stop);
        break;
    }
}

// The wait cursor is released before any warning, so the message box shows the normal pointer. The
// start is announced before playing so the background music holds. If the file name is empty or
// the file exists, the generic open error is shown; otherwise the message names the missing file.
bool PageObjectActions::playItem(MediaButtonWidget *button, bool ownWindow)
{
    if (!button)
        return false;
    bool ok = false;
    {
        const WaitCursor wait;
        m_media.announceMediaStart();
        ok = button->playInDisplay(ownWindow);
    }
    if (!ok) {
        m_media.announceMediaEnd(); // nothing plays, so the held music goes on
        const QString &file = button->button().filename();
        m_messages->warning(file.isEmpty() || QFileInfo::exists(file)
                                ? LinkDispatcher::openErrorText()
                                : QStringLiteral("The file, ") + file + QStringLiteral(", cannot be located."));
    }
    return ok;
}

// Every button first gets the look of the current active state. With play set, each autostart
// button becomes active in turn, so the last one ends up active. Its action is resolved with the
// PageOpened trigger.
void PageObjectActions::activateMediaObjects(bool play)
{
    const QList<MediaButtonWidget *> buttons = m_media.buttons();
    for (MediaButtonWidget *widget : buttons) {
        // This look is provisional: setActiveMediaControl below repaints all buttons whenever an
        // autostart button takes over.
        widget->setActive(m_media.checkMediaActive(widget));
        if (!play || !widget->button().autostart())
            continue;
        m_media.setActiveMediaControl(widget);
        const ClickAction action =
            m_dispatcher.activateButton(clickedObject(widget->object()), false, LaunchTrigger::PageOpened);
        // A button that cannot start by itself stays quiet; a click on it reports why.
        if (action.kind == ClickAction::Kind::PlayMedia) {
            m_media.announceMediaStart();
            if (!widget->playInDisplay(action.ownWindow))
                m_media.announceMediaEnd();
        }
        else
            perform(action, widget);
    }
}

// Tags are read from 1 until the first gap, and only special buttons that can stay down are looked
// at. A button is down when its link type is in m_toggledLinkTypes, and it is repainted only when
// setDown returns true.
void PageObjectActions::refreshToggleButtons()
{
    for (int tag = 1; QWidget *control = m_controls.control(tag); ++tag) {
        auto *widget = qobject_cast<PageObjectWidget *>(control);
        auto *button = widget ? dynamic_cast<SpecialButton *>(&widget->object()) : nullptr;
        if (!button || !button->canDown())
            continue;
        const bool on = m_toggledLinkTypes.contains(int(button->link().type));
        if (button->setDown(on))
            widget->update();
    }
}

// Printing needs both the viewer feature and the album's permission. Export and text copying each
// need the Sharing feature plus their album flag. Playing in its own window also requires the
// button to have a display.
QList<ObjectMenuEntry> PageObjectActions::menuEntries(PageObject *object) const
{
    ObjectMenuState state;
    state.kind = object->kind();
    state.hasLink = isLinkSet(object->record().link);
    state.alwaysShowVideosInOwnWindow = options().alwaysShowVideosInOwnWindow;
    const unsigned features = options().availableFeatures;
    const bool sharing = features & unsigned(ViewerFeature::Sharing);
    state.imageWindow = features & unsigned(ViewerFeature::ImageWindow);
    state.printObject = (features & unsigned(ViewerFeature::PrintObject)) && m_album.objectPrint;
    state.objectExport = sharing && m_album.objectExport;
    state.textCopying = sharing && m_album.textCopying;
    if (MediaButtonWidget *media = m_media.buttonOf(object)) {
        state.playing = media->isPlaying();
        state.playingInOwnWindow = state.playing && media->display() && media->display()->ownVideoWindow();
    }
    return objectMenuEntries(state);
}

// The three wallpaper commands send 0, 1 and 2 (tiled, centered, stretched). GoToPage ignores a
// negative selectedPage, meaning no page is selected. DisplayThumb acts on the image grid found
// under the object's tag.
void PageObjectActions::runMenuCommand(PageObject *object, ObjectMenuCommand command)
{
    switch (command) {
    case ObjectMenuCommand::GoToLink:
    case ObjectMenuCommand::ActivateButton:
    case ObjectMenuCommand::Play:
    case ObjectMenuCommand::OpenFile:
        viewModeClickObject(object);
        break;
    case ObjectMenuCommand::PlayInNewWindow:
        viewModeClickObject(object, true);
        break;
    case ObjectMenuCommand::Stop:
        if (MediaButtonWidget *media = m_media.buttonOf(object))
            media->stop();
        break;
    case ObjectMenuCommand::NoOptions:
        break;
    case ObjectMenuCommand::DisplayImage:
        Q_EMIT showImageRequested(object->record().fileName, object);
        break;
    case ObjectMenuCommand::SaveImage:
        Q_EMIT saveImageRequested(object->record().fileName);
        break;
    case ObjectMenuCommand::EmailImage:
        Q_EMIT emailImageRequested(object->record().fileName);
        break;
    case ObjectMenuCommand::WallpaperTiled:
        Q_EMIT imageWallpaperRequested(object->record().fileName, 0);
        break;
    case ObjectMenuCommand::WallpaperCentered:
        Q_EMIT imageWallpaperRequested(object->record().fileName, 1);
        break;
    case ObjectMenuCommand::WallpaperStretched:
        Q_EMIT imageWallpaperRequested(object->record().fileName, 2);
        break;
    case ObjectMenuCommand::PrintObject:
        Q_EMIT printObjectRequested(object);
        break;
    case ObjectMenuCommand::DisplayThumb:
        if (auto *grid = qobject_cast<ImageIndexObjectWidget *>(m_controls.control(object->tag())))
            grid->activateFocusedItem();
        break;
    case ObjectMenuCommand::CopyText:
        copyText(object);
        break;
    case ObjectMenuCommand::GoToPage:
        if (const auto *contents = dynamic_cast<const ContentsObject *>(object); contents && contents->selectedPage() >= 0)
            Q_EMIT pageCodeRequested(contents->selectedPage());
        break;
    }
}

void PageObjectActions::copyText(PageObject *object)
{
    // The text is drawn, not edited, so there is never a selection: all of it is copied.
    const auto *text = dynamic_cast<const RichTextObject *>(object);
    if (text && text->document())
        TextClipboard::copy(*text->document());
}

// Entries appear in the order given. Entries naming a submenu go into one shared submenu, created
// the first time its name appears. NoOptions entries appear disabled, and each item stores its
// command in its data. The command runs only if the control under the same tag still shows the
// same object after the modal exec returns.
void PageObjectActions::showContextMenu(PageObject *object, const QPoint &globalPos)
{
    QMenu menu;
    const QList<ObjectMenuEntry> entries = menuEntries(object);
    QHash<QString, QMenu *> submenus;
    for (const ObjectMenuEntry &entry : entries) {
        QMenu *into = &menu;
        if (!entry.submenu.isEmpty()) {
            // The reference goes into the hash, so a name seen for the first time gets a null
            // slot, which is filled in place.
            QMenu *&submenu = submenus[entry.submenu];
            if (!submenu)
                submenu = menu.addMenu(entry.submenu);
            into = submenu;
        }
        QAction *item = into->addAction(entry.caption);
        item->setEnabled(entry.command != ObjectMenuCommand::NoOptions);
        item->setData(int(entry.command));
    }
    // The page may change while the menu is open; the object is looked up again afterwards.
    const int tag = object->tag();
    QAction *chosen = menu.exec(globalPos);
    auto *widget = chosen ? qobject_cast<PageObjectWidget *>(m_controls.control(tag)) : nullptr;
    if (widget && &widget->object() == object)
        runMenuCommand(object, ObjectMenuCommand(chosen->data().toInt()));
}
