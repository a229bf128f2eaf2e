// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/commandline.h"

#include <QRegularExpression>

namespace {

bool parseSize(const QString &text, QSize *size)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    const QSize s(m.captured(1).toInt(), m.captured(2).toInt());
    if (s.width() < 1 || s.height() < 1)
        return false;
    *size = s;
    return true;
}

CommandLine usage(const QString &error)
{
    CommandLine c;
    c.mode = CommandLine::Mode::Usage;
    c.error = error;
    return c;
}

} // namespace

QString CommandLine::usageText()
{
    return QStringLiteral("usage: mavoview [ALBUM | /SHELF]\n"
                          "       mavoview --dump ALBUM [--page-size WxH]\n"
                          "       mavoview --render ALBUM --page N [--size WxH] --output FILE.png\n");
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine c;
    if (arguments.isEmpty())
        return c;
    const QString first = arguments.first();
    if (first == u"--help" || first == u"-h") {
        c.mode = Mode::Help;
        return c;
    }
    if (first != u"--dump" && first != u"--render") {
        if (first.startsWith(QLatin1String("--")))
            return usage(QStringLiteral("unknown option ") + first);
        c.album = first; // only the first argument counts
        return c;
    }
    c.mode = first == u"--dump" ? Mode::Dump : Mode::Render;
    bool pageGiven = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if ((a == u"--page-size" || a == u"--size") && hasValue) {
            if ((a == u"--page-size") != (c.mode == Mode::Dump))
                return usage(a + QStringLiteral(" does not go with ") + first);
            if (!parseSize(arguments.at(++i), &c.pageSize))
                return usage(QStringLiteral("bad size ") + arguments.at(i));
        } else if (a == u"--page" && hasValue && c.mode == Mode::Render) {
            bool ok = false;
            c.page = arguments.at(++i).toInt(&ok);
            if (!ok || c.page < 0)
                return usage(QStringLiteral("bad page number ") + arguments.at(i));
            pageGiven = true;
        } else if (a == u"--output" && hasValue && c.mode == Mode::Render) {
            c.output = arguments.at(++i);
        } else if (!a.startsWith(QLatin1String("--")) && c.album.isEmpty()) {
            c.album = a;
        } else {
            return usage(QStringLiteral("unexpected argument ") + a);
        }
    }
    if (c.album.isEmpty())
        return usage(QStringLiteral("no album given"));
    if (c.mode == Mode::Render && (!pageGiven || c.output.isEmpty()))
        return usage(QStringLiteral("--render needs --page and --output"));
    return c;
}
