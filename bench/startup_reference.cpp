// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for the start-up benchmark: the least a Qt program does to
// paint a widget into a PNG file. Usage: startup_reference OUTPUT.png
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QLabel page(QStringLiteral("A page"));
    page.resize(1000, 700);
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    page.render(&painter);
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
