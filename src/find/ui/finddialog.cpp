// SPDX-License-Identifier: GPL-3.0-or-later
#include "find/ui/finddialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/messageservice.h"
#include "find/textsearchrunner.h"
#include "find/ui/findresultdelegate.h"

namespace {

QPushButton *makeButton(const QString &text, const QString &name, const QString &hint, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    // Auto-default is off on every button, so only Find, made default in the constructor, answers
    // Enter in the search box.
    button->setAutoDefault(false);
    return button;
}

} // namespace

FindDialog::FindDialog(MessageService &messages, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_runner(new TextSearchRunner(this))
{
    setWindowTitle(QStringLiteral("Find Text in Album"));
    setObjectName(QStringLiteral("findDialog"));

    auto *prompt = new QLabel(QStringLiteral("Please enter the word or phrase to locate within this album:"), this);
    m_searchBox = new QLineEdit(this);
    m_searchBox->setObjectName(QStringLiteral("searchBox"));
    m_searchBox->setToolTip(QStringLiteral("Enter the text you want to find into this box"));
    prompt->setBuddy(m_searchBox);
    m_findButton = makeButton(QStringLiteral("Find!"), QStringLiteral("findButton"),
                              QStringLiteral("Click here to search for the text you have entered"), this);
    m_findButton->setDefault(true);
    m_clearButton = makeButton(QStringLiteral("Clear"), QStringLiteral("clearButton"),
                               QStringLiteral("Click here to clear the current search"), this);
    m_matchCase = new QCheckBox(QStringLiteral("Match Case"), this);
    m_matchCase->setObjectName(QStringLiteral("matchCase"));
    m_matchCase->setToolTip(QStringLiteral(
        "If you only want results that match the case of the text you have entered then check this box"));

    m_resultGroup = new QGroupBox(QStringLiteral("Results"), this);
    m_resultGroup->setObjectName(QStringLiteral("resultGroup"));
    m_resultList = new QListWidget(m_resultGroup);
    m_resultList->setObjectName(QStringLiteral("resultList"));
    m_resultList->setToolTip(QStringLiteral("This is a list of all the instances of the text you entered.  "
                                            "Double-click any entry to go to that page"));
    // The delegate paints each row with the page glyph. A row's text is only the display part; the
    // full entry sits in EntryRole.
    m_resultList->setItemDelegate(new FindResultDelegate(m_resultList));
    m_resultList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Uniform sizes let the view take one row's height for all rows, which keeps long result lists
    // quick to lay out.
    m_resultList->setUniformItemSizes(true);
    // The filter catches Enter pressed in the list; eventFilter() handles it.
    m_resultList->installEventFilter(this);
    m_progress = new QProgressBar(m_resultGroup);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setFormat(QStringLiteral("%v of %m pages searched"));
    // A 0..1 range keeps away the busy indicator that QProgressBar shows when minimum and maximum
    // are both 0.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setVisible(false);
    m_cancelButton = makeButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"),
                                QStringLiteral("Stop searching"), m_resultGroup);
    m_cancelButton->setVisible(false);

    m_goToButton = makeButton(QStringLiteral("Go to.."), QStringLiteral("goToButton"),
                              QStringLiteral("This will display the page of the currently selected hit"), this);
    // Help has no tooltip; whether it shows follows setHelpVisible().
    m_helpButton = makeButton(QStringLiteral("Help"), QStringLiteral("helpButton"), QString(), this);
    m_closeButton = makeButton(QStringLiteral("Close"), QStringLiteral("closeButton"), QString(), this);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchBox, 1);
    searchRow->addWidget(m_findButton);
    searchRow->addWidget(m_clearButton);
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancelButton);
    auto *groupLayout = new QVBoxLayout(m_resultGroup);
    groupLayout->addWidget(m_resultList, 1);
    groupLayout->addLayout(progressRow);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_goToButton);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_helpButton);
    buttonRow->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(searchRow);
    layout->addWidget(m_matchCase);
    layout->addWidget(m_resultGroup, 1);
    layout->addLayout(buttonRow);
    resize(460, 380);

    connect(m_searchBox, &QLineEdit::textChanged, this, &FindDialog::updateButtons);
    connect(m_findButton, &QPushButton::clicked, this, &FindDialog::find);
    connect(m_clearButton, &QPushButton::clicked, this, &FindDialog::clear);
    // Cancel goes straight to the runner, whose finished() signal then resets the dialog through
    // searchFinished().
    connect(m_cancelButton, &QPushButton::clicked, m_runner, &TextSearchRunner::cancel);
    connect(m_goToButton, &QPushButton::clicked, this, &FindDialog::goToSelected);
    // Rejecting passes through done(), so Close also stops a running search.
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_helpButton, &QPushButton::clicked, this, [this] { Q_EMIT helpRequested(helpTopic()); });
    connect(m_resultList, &QListWidget::itemDoubleClicked, this, &FindDialog::goToSelected);
    connect(m_resultList, &QListWidget::itemSelectionChanged, this, &FindDialog::updateButtons);

    connect(m_runner, &TextSearchRunner::hitFound, this, &FindDialog::addHit);
    connect(m_runner, &TextSearchRunner::progressChanged, this, &FindDialog::showProgress);
    // A page that cannot be read is passed over with a beep, as page loading does.
    connect(m_runner, &TextSearchRunner::pageUnreadable, this, [] { QApplication::beep(); });
    connect(m_runner, &TextSearchRunner::finished, this, &FindDialog::searchFinished);
    // Starts with Find disabled while the box is empty, and Go to.. disabled while nothing is
    // selected.
    updateButtons();
}

FindDialog::~FindDialog() = default;

void FindDialog::setSearch(const AlbumTextSearch &search)
{
    const AlbumTextSearch &old = m_runner->search();
    // Two searches count as the same album when both folder and page lines match. Only then are
    // the listed results kept, because their keys are page indexes of that album.
    const bool sameAlbum = old.projectFolder() == search.projectFolder() && old.pages().lines() == search.pages().lines();
    if (!sameAlbum) {
        m_runner->cancel();
        clearResults();
    }
    // The new search is stored either way. A search already running goes on with the
    // AlbumTextSearch it started with.
    m_runner->setSearch(search);
}

void FindDialog::setHelpVisible(bool visible)
{
    m_helpVisible = visible;
    m_helpButton->setVisible(visible);
}

void FindDialog::showEvent(QShowEvent *event)
{
    // The stored choice from setHelpVisible() is applied again on each show.
    m_helpButton->setVisible(m_helpVisible);
    QDialog::showEvent(event);
    m_searchBox->setFocus();
    // Selecting the last search text lets the reader type over it, or press Enter to repeat it.
    m_searchBox->selectAll();
}

bool FindDialog::isSearching() const
{
    return m_runner->isRunning();
}

QStringList FindDialog::resultEntries() const
{
    QStringList entries;
    for (int i = 0; i < m_resultList->count(); ++i)
        entries.append(m_resultList->item(i)->data(EntryRole).toString());
    return entries;
}

void FindDialog::find()
{
    const QString text = m_searchBox->text();
    if (text.isEmpty())
        return;
    // Clearing first means that when start() cancels a running search, the finished() it emits
    // finds an empty list and sets the plain "Results" title.
    clearResults();
    // Kept apart from the search box, so the not-found message names the text that was searched
    // even if the box has changed since.
    m_searchedText = text;
    // start() returns false only for empty text, which was ruled out above.
    if (m_runner->start(text, m_matchCase->isChecked()))
        setSearching(true);
}

void FindDialog::clear()
{
    // Cancelling first stops stale hits from landing in the list. Emptying the box then fires
    // textChanged, which disables Find through updateButtons().
    m_runner->cancel();
    m_searchBox->clear();
    clearResults();
}

void FindDialog::clearResults()
{
    m_resultList->clear();
    m_resultGroup->setTitle(QStringLiteral("Results"));
    m_progress->setVisible(false);
    updateButtons();
}

void FindDialog::goToSelected()
{
    // Single selection mode leaves at most one item, so the first one is the chosen hit.
    const QList<QListWidgetItem *> selected = m_resultList->selectedItems();
    if (selected.isEmpty()) {
        m_messages.warning(QStringLiteral("You have selected not a result to go to!"));
        return;
    }
    // The page comes from the key at the end of the stored entry, not from the row's text.
    const std::optional<int> page = FindHit::entryPage(selected.first()->data(EntryRole).toString());
    if (!page) {
        m_messages.warning(QStringLiteral("Error encountered going to the page of the selected result!"));
        return;
    }
    // Closed first, so the page opens once the dialog is gone.
    accept();
    // By the time this is emitted, accept() has already cancelled the search through done().
    Q_EMIT pageRequested(*page);
}

void FindDialog::done(int result)
{
    // However the dialog closes (Close, Esc, Go to.., the window's close box), the search stops.
    m_runner->cancel();
    QDialog::done(result);
}

bool FindDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_resultList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on a hit goes to it rather than starting the search again.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_resultList->selectedItems().isEmpty()) {
            goToSelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FindDialog::addHit(const FindHit &hit)
{
    const QString entry = hit.entry();
    auto *item = new QListWidgetItem(FindHit::entryDisplayText(entry), m_resultList);
    item->setData(EntryRole, entry);
    // The title counts the rows in the list rather than the runner's hits, so it matches what is
    // shown.
    setHitCount(m_resultList->count());
}

void FindDialog::setHitCount(int count)
{
    // Three rows give "3 Results"; no rows give just "Results".
    m_resultGroup->setTitle(count > 0 ? QString::number(count) + QLatin1String(" Results") : QStringLiteral("Results"));
}

void FindDialog::showProgress(int pagesSearched, int pageCount)
{
    // qMax keeps the range above 0..0, which would turn the bar into a busy indicator for an album
    // with no pages.
    m_progress->setRange(0, qMax(1, pageCount));
    m_progress->setValue(pagesSearched);
}

void FindDialog::searchFinished(int hitCount, bool cancelled)
{
    setSearching(false);
    // The title uses the list count. The runner's hitCount only decides the not-found message,
    // which a cancelled search never shows.
    setHitCount(m_resultList->count());
    if (!cancelled && hitCount == 0) {
        m_messages.information(QLatin1String("The text, ") + m_searchedText
                               + QLatin1String(", could not be found in the current album!"));
    }
}

void FindDialog::setSearching(bool searching)
{
    if (searching) {
        // Sizes the bar from the runner's current album before the first progress arrives.
        // showProgress() later sets the range from the count the runner reports.
        m_progress->setRange(0, qMax(1, m_runner->search().pageCount()));
        m_progress->setValue(0);
        m_progress->setVisible(true);
        setCursor(Qt::BusyCursor);
    } else {
        m_progress->setVisible(false);
        unsetCursor();
    }
    // Cancel shows only while a search runs, and hides together with the progress bar.
    m_cancelButton->setVisible(searching);
    updateButtons();
}

void FindDialog::updateButtons()
{
    m_findButton->setEnabled(!m_searchBox->text().isEmpty());
    m_goToButton->setEnabled(!m_resultList->selectedItems().isEmpty());
}
