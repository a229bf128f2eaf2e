// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QDialog>

#include "shelf/shelflocations.h"

class MessageService;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class Shelf;
class ShelfSpineView;

/** How the shelf window is shown, from the settings and the state of the main window. */
struct ShelfWindowOptions
{
    /** Kiosk mode hides "Add Album..." and "Browse for Album...". */
    bool kioskMode = false;
    /** An album is open: closing the shelf does not end the viewer. */
    bool albumOpen = false;
    /** Asked when the shelf closes while no album is open; Yes ends the viewer. */
    QString closeQuestion = QStringLiteral("Do you want to close Mavo Album?");
    /** The open album, whose spine is marked. */
    QString openAlbumPath;
    /** The `Add2Shelf` setting. */
    bool add2Shelf = true;
    /** The `LastOpenedShelf` setting. */
    QString rememberedShelf;
    /** The album Open dialog of the main window: gets a start path, returns the chosen file or empty. */
    std::function<QString(const QString &start)> albumChooser;
    /**
     * A shelf file dialog: gets its caption, the start folder and whether it
     * saves; returns the chosen file or empty. Unset: the standard file dialogs.
     */
    std::function<QString(const QString &caption, const QString &folder, bool save)> shelfFileChooser;
};

/**
 * The album shelf (TdlgShelf): the albums of a shelf file as book spines.
 * A click on a spine chooses its album and closes the window with Accepted;
 * the caller then opens chosenPath(). Closing it otherwise while no album is
 * open asks whether to end the viewer (exitRequested()). The shelf is saved
 * when the window closes.
 */
class ShelfWindow : public QDialog
{
    Q_OBJECT
public:
    ShelfWindow(const ShelfLocations &locations, MessageService &messages, ShelfWindowOptions options,
                QWidget *parent = nullptr);
    ~ShelfWindow() override;

    Shelf &shelf() const { return *m_shelf; }
    ShelfSpineView *spineView() const { return m_spines; }
    /** The album to open after the window closed with Accepted. */
    QString chosenPath() const { return m_chosenPath; }
    /** The reader chose to end the viewer when the window closed. */
    bool exitRequested() const { return m_exitRequested; }
    /** The shelf file to remember (`LastOpenedShelf`) as it is now. */
    QString rememberedShelf() const;

    QPushButton *addButton() const { return m_addButton; }
    QPushButton *browseButton() const { return m_browseButton; }
    QPushButton *shelfButton() const { return m_shelfButton; }
    QToolButton *leftButton() const { return m_left; }
    QToolButton *rightButton() const { return m_right; }
    QLabel *heading() const { return m_heading; }

    /** Scrolls by one screenful of spines. */
    void scrollBy(int screens);

public Q_SLOTS:
    void reject() override;

Q_SIGNALS:
    /** A spine was clicked and its album exists. */
    void albumChosen(const QString &path);
    /** The shelf in use changed; the value to store as `LastOpenedShelf`. */
    void rememberedShelfChanged(const QString &path);

private:
    void buildWindow();
    void refresh();
    void onSlotClicked(int slot);
    void onSpineMenu(int slot, const QPoint &globalPos);
    void onHeadingMenu(const QPoint &pos);
    void editSlot(int slot, bool adding);
    void addShelfEntries(QMenu *menu);
    void onBrowseForAlbum();
    void onNewShelf();
    void onOpenShelf();
    void onSaveShelfAs();
    void onShelfName();
    void onShelfTitleColor();
    QString chooseShelfFile(const QString &caption, bool save);
    void finish();
    void chooseAlbum(const QString &path);

    MessageService &m_messages;
    ShelfWindowOptions m_options;
    Shelf *m_shelf = nullptr;
    ShelfSpineView *m_spines = nullptr;
    QLabel *m_heading = nullptr;
    QToolButton *m_left = nullptr;
    QToolButton *m_right = nullptr;
    QPushButton *m_shelfButton = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_browseButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QMenu *m_shelfMenu = nullptr;
    QString m_chosenPath;
    bool m_exitRequested = false;
    bool m_finished = false;
};
