// SPDX-License-Identifier: GPL-3.0-or-later
// The web engine is a module loaded with the first web page shown.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "page/objects/html/htmlobject.h"
#include "page/objects/pageobjectcontext.h"
#include "page/ui/htmlobjectwidget.h"
#include "page/ui/webenginemodule.h"
#include "base/optionalmodule.h"

class TestWebEngineBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void webPageUsesTheEngineModule();
    void missingModuleOrEntryIsReported_data();
    void missingModuleOrEntryIsReported();
};

void TestWebEngineBrowser::webPageUsesTheEngineModule()
{
#ifndef MAVO_HAVE_WEBENGINE
    // Without the web engine the widget falls back to a text browser, so the checks below would
    // not hold and the test is skipped.
    QSKIP("this build shows web pages in the text browser");
#endif
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("page.htm")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<h1>Harbour</h1>");
    file.close();
    ObjectRecord r;
    r.kind = ObjectKind::Html;
    r.rect = QRect(0, 0, 300, 200);
    r.fileName = file.fileName();
    HtmlObject page(r);
    // The page object is updated with a default-constructed context before a widget is built over
    // it.
    page.update(PageObjectContext{});
    QWidget surface;
    HtmlObjectWidget widget(page, &surface);
    QVERIFY(widget.browser());
    // The browser must exist and must not be the text-browser fallback.
    QVERIFY(!qobject_cast<QTextBrowser *>(widget.browser()));
    // The check goes by class name through inherits(), so this test needs no web engine header.
    QVERIFY(widget.browser()->inherits("QWebEngineView"));
}

void TestWebEngineBrowser::missingModuleOrEntryIsReported_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QByteArray>("symbol");
    // A module name that cannot be found, paired with the real entry name, so only the module
    // lookup can fail.
    QTest::newRow("no such module") << "mavo-no-such-module" << QByteArray(MakeWebEngineBrowserSymbol);
#ifdef MAVO_HAVE_WEBENGINE
    // Only in builds with the web engine, where the real module is expected to load, so the
    // failure comes from looking up an entry that does not exist.
    QTest::newRow("no such entry") << QString::fromLatin1(WebEngineModuleName) << QByteArray("mavoNoSuchEntry");
#endif
}

void TestWebEngineBrowser::missingModuleOrEntryIsReported()
{
    QFETCH(QString, module);
    QFETCH(QByteArray, symbol);
    QString error;
    // A failed resolve must both return a false value and leave a message in the error string.
    QVERIFY(!OptionalModule::resolve(module, symbol.constData(), &error));
    QVERIFY(!error.isEmpty());
}

int main(int argc, char **argv)
{
    // Must be set before the application object exists, because Qt WebEngine needs shared OpenGL
    // contexts and here it is loaded only when the first web page is shown.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestWebEngineBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webenginebrowser.moc"
