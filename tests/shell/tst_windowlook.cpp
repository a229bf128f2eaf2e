// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>

#include "shell/commandtable.h"
#include "shell/ui/windowlook.h"

class TestWindowLook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyToolbarCommandHasBothPictures();
    void skins_data();
    void skins();
};

void TestWindowLook::everyToolbarCommandHasBothPictures()
{
    // The buttons of both toolbars are checked together. A command on both toolbars is simply
    // checked twice.
    QVector<Command> commands = CommandTable::mainToolbar();
    commands += CommandTable::multimediaToolbar();
    commands.removeAll(Command::GoToPage); // the drop-down page list has no button picture of its own
    for (const Command command : std::as_const(commands)) {
        // Every command is checked at both toolbar sizes: 16 for small and 24 for large.
        for (const bool large : {false, true}) {
            const QIcon icon = WindowLook::commandIcon(command, large);
            // The failure label is the command name and the size, for example "<name> 24".
            const QByteArray what = CommandTable::info(command).name.toUtf8() + (large ? " 24" : " 16");
            QVERIFY2(!icon.isNull(), what.constData());
            // Drawn at twice the size for a HiDPI screen, the picture is still drawn, not blank.
            const QSize size = WindowLook::toolbarIconSize(large);
            // Asking for twice the size, 48×48 for the large icon, tests how it draws on a HiDPI
            // screen.
            const QImage image = icon.pixmap(size * 2).toImage();
            QVERIFY2(image.size() == size * 2, what.constData());
            bool painted = false;
            // The scan stops at the first pixel with any alpha. A fully transparent image fails.
            for (int y = 0; y < image.height() && !painted; ++y)
                for (int x = 0; x < image.width() && !painted; ++x)
                    painted = qAlpha(image.pixel(x, y)) > 0;
            QVERIFY2(painted, what.constData());
        }
    }
    // Options has no large icon, so not every command gets a picture.
    QVERIFY(WindowLook::commandIcon(Command::Options, true).isNull());
    QCOMPARE(WindowLook::toolbarIconSize(true), QSize(24, 24));
    QCOMPARE(WindowLook::toolbarIconSize(false), QSize(16, 16));
}

void TestWindowLook::skins_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("skin");
    QTest::newRow("Classic") << 0 << int(WindowLook::Skin::Classic);
    QTest::newRow("Windows XP") << 1 << int(WindowLook::Skin::WindowsXp);
    QTest::newRow("Office XP") << 2 << int(WindowLook::Skin::OfficeXp);
    // Stored values outside 0 to 2 fall back to OfficeXp, whether too high (7) or negative (-1).
    QTest::newRow("off the list") << 7 << int(WindowLook::Skin::OfficeXp);
    QTest::newRow("negative") << -1 << int(WindowLook::Skin::OfficeXp);
}

void TestWindowLook::skins()
{
    QFETCH(int, stored);
    QFETCH(int, skin);
    QCOMPARE(int(WindowLook::skinFor(stored)), skin);
    QMainWindow window;
    auto *bar = window.addToolBar(QStringLiteral("Main"));
    // applySkin takes the raw stored number, so the out-of-range rows also test its fallback.
    WindowLook::applySkin(&window, stored);
    QCOMPARE(window.styleSheet(), WindowLook::styleSheet(WindowLook::Skin(skin)));
    // The three looks differ from one another.
    QSet<QString> sheets;
    // Skin values 0, 1 and 2 must give three different style sheets.
    for (int i = 0; i < 3; ++i)
        sheets.insert(WindowLook::styleSheet(WindowLook::Skin(i)));
    QCOMPARE(sheets.size(), 3);
    // The window is shown to confirm that the toolbar stays visible under the applied style sheet.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(bar->isVisible());
}

QTEST_MAIN(TestWindowLook)
#include "tst_windowlook.moc"
