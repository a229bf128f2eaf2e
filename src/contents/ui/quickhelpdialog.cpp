// SPDX-License-Identifier: GPL-3.0-or-later
#include "contents/ui/quickhelpdialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/messageservice.h"

QuickHelpDialog::QuickHelpDialog(MessageService &messages, const QString &applicationName, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_webSite(new QLabel(this))
    , m_startUp(new QCheckBox(tr("Always display this information on start up"), this))
    , m_moreHelp(new QPushButton(tr("More Help"), this))
{
    // The same text serves as the window title and the heading. Plain text keeps the application
    // name from being read as markup.
    const QString welcome = QStringLiteral("Welcome to %1").arg(applicationName);
    setWindowTitle(welcome);
    auto *heading = new QLabel(welcome, this);
    heading->setTextFormat(Qt::PlainText);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);

    struct Button {
        QStyle::StandardPixmap icon;
        const char *text;
    };
    // The texts are plain Latin-1 and are not passed through tr().
    const Button buttons[] = {
        {QStyle::SP_ArrowBack, "Go to the Previous Page"},
        {QStyle::SP_ArrowForward, "Go to the Next Page"},
        {QStyle::SP_FileDialogListView, "Display an index of the album"},
        {QStyle::SP_MediaPlay, "Display all the album pages as a slideshow"},
        {QStyle::SP_TitleBarMaxButton, "Display the album full-screen"},
        {QStyle::SP_DialogHelpButton, "Display further help"},
    };
    auto *grid = new QGridLayout;
    int row = 0;
    // Each row pairs an icon-only look-alike button with its text. The text also becomes the
    // button's accessible name.
    for (const Button &button : buttons) {
        auto *copy = new QToolButton(this);
        copy->setIcon(style()->standardIcon(button.icon));
        copy->setAutoRaise(true);
        copy->setFocusPolicy(Qt::NoFocus); // for show only: Tab goes to the real controls
        const QString text = QString::fromLatin1(button.text);
        copy->setAccessibleName(text);
        // The help button's copy really opens the help; the others only say they are copies.
        if (button.icon == QStyle::SP_DialogHelpButton)
            connect(copy, &QToolButton::clicked, this, &QuickHelpDialog::helpRequested);
        else
            connect(copy, &QToolButton::clicked, this, &QuickHelpDialog::demonstrationClicked);
        grid->addWidget(copy, row, 0);
        grid->addWidget(new QLabel(text, this), row, 1);
        ++row;
    }
    // Only the text column stretches, so the buttons stay narrow.
    grid->setColumnStretch(1, 1);

    auto *images = new QLabel(tr("Double-click images to display them in a new window.  "
                                 "Right-click on images and other objects to see relevant options"),
                              this);
    images->setWordWrap(true);
    m_webSite->setOpenExternalLinks(true);
    m_webSite->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Hidden until setWebSite() supplies an address.
    m_webSite->setVisible(false);

    m_moreHelp->setToolTip(tr("Click here to display the help file"));
    connect(m_moreHelp, &QPushButton::clicked, this, &QuickHelpDialog::helpRequested);
    auto *close = new QPushButton(tr("Close"), this);
    close->setToolTip(tr("Start using the Mavo Album Viewer"));
    // As the default button with the focus, Close also answers Enter.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    m_startUp->setToolTip(
        tr("Uncheck this box if you do not want this information displayed when starting the Mavo Album Viewer"));
    connect(m_startUp, &QCheckBox::toggled, this, &QuickHelpDialog::showOnStartUpChanged);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_startUp);
    bottom->addStretch(1);
    bottom->addWidget(m_moreHelp);
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addWidget(images);
    layout->addWidget(m_webSite);
    layout->addStretch(1);
    layout->addLayout(bottom);
    close->setFocus();
}

void QuickHelpDialog::setWebSite(const QString &address, bool hidden)
{
    // The escaped address fills both the link target and the shown text. The two-argument arg()
    // fills %1 and %2 in one pass, so a '%' in the address is not read as a placeholder.
    const QString shown = address.toHtmlEscaped();
    m_webSite->setText(tr("Visit our web site for more albums, tips and the album editor: "
                          "<a href=\"%1\">%2</a>")
                           .arg(shown, shown));
    // The text is set even when the line stays hidden.
    m_webSite->setVisible(!hidden && !address.isEmpty());
}

void QuickHelpDialog::setShowOnStartUp(bool show)
{
    // Blocking the box's signals keeps a stored setting from being reported back through
    // showOnStartUpChanged as if the reader had changed it.
    const QSignalBlocker quiet(m_startUp);
    m_startUp->setChecked(show);
}

bool QuickHelpDialog::showOnStartUp() const
{
    return m_startUp->isChecked();
}

// Reached from every look-alike button except the help one.
void QuickHelpDialog::demonstrationClicked()
{
    m_messages.information(
        QStringLiteral("Click the ones on the main toolbar, these ones are just demonstration buttons ;-)"));
}
