// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/commandline.h"

#include <QRegularExpression>

namespace {

// Accepts only "WxH" with one to five decimal digits on each side and the x in either case. So
// "1024x768" and "1024X768" give QSize(1024, 768), while "800 x 600", "-5x5" and "123456x1" fail
// the pattern. *size is written only on success, so after a failure it keeps its previous value.
bool parseSize(const QString &text, QSize *size)
{
    // The anchors make the pattern match the whole argument, not just a part of it. Five digits at
    // most keep each number at or below 99999, so toInt cannot overflow. The static is built once
    // and reused by every call.
    static const QRegularExpression SizePattern(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const auto m = SizePattern.match(text);
    if (!m.hasMatch())
        return false;
    const QSize s(m.captured(1).toInt(), m.captured(2).toInt());
    // The pattern cannot produce a negative number, but it does let "0x600" through; this check
    // turns a zero side into a failure.
    if (s.width() < 1 || s.height() < 1)
        return false;
    *size = s;
    return true;
}

// Every parse failure ends here. The result has Mode::Usage and the message, and all other fields
// stay at their defaults, so nothing parsed before the failure is carried along.
CommandLine usage(const QString &error)
{
    CommandLine c;
    c.mode = CommandLine::Mode::Usage;
    c.error = error;
    return c;
}

// Options the toolkit itself reads (and removes) when the application starts;
// a window may be given them, so they are no unknown options.
const QStringList ToolkitOptionsWithValue = {
    QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"), QStringLiteral("display"), QStringLiteral("geometry"),
    QStringLiteral("style"), QStringLiteral("stylesheet"), QStringLiteral("session"),
};
// These toolkit options take no value; in the window form they are kept exactly as given.
const QStringList ToolkitFlags = {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"), QStringLiteral("sync"),
};

/** "FROM-TO" with 0 <= FROM <= TO. */
bool parseRange(const QString &text, int *from, int *to)
{
    // Splitting on every '-' means a negative number can never be given: "-3-5" splits into three
    // parts, and "-5" splits into an empty part and "5", where the empty part fails toInt. "2-7"
    // gives 2 and 7, "4-4" gives a single page, and "7-2" fails the order check.
    const QStringList parts = text.split(u'-');
    if (parts.size() != 2)
        return false;
    bool okFrom = false, okTo = false;
    const int f = parts.at(0).toInt(&okFrom), t = parts.at(1).toInt(&okTo);
    if (!okFrom || !okTo || f < 0 || t < f)
        return false;
    *from = f;
    *to = t;
    return true;
}

bool isOption(const QString &argument)
{
    // An option needs at least two characters, so a lone "-" is a positional argument.
    return argument.size() > 1 && argument.startsWith(u'-');
}

// Strips one or two leading dashes and any "=value", so "--style=fusion", "-style" and
// "-style=fusion" all give "style". A third dash stays, so "---style" gives "-style" and matches
// neither toolkit list.
QString optionName(const QString &argument)
{
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(u'=');
    return equals < 0 ? name : name.left(equals);
}

// --find ALBUM TEXT [--match-case]; after "--" every argument is ALBUM or TEXT.
CommandLine parseFind(const QStringList &arguments)
{
    CommandLine c;
    c.mode = CommandLine::Mode::Find;
    QStringList positional;
    bool optionsEnded = false;
    // Starts at 1 to skip "--find" itself. Only the first "--" ends the options; a later one is
    // kept as a positional argument. --match-case may come before or after the positionals.
    // Example: "--find a.alp -- -x" gives album "a.alp" and text "-x".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (!optionsEnded && a == u"--")
            optionsEnded = true;
        else if (!optionsEnded && a == u"--match-case")
            c.matchCase = true;
        else if (!optionsEnded && isOption(a))
            return usage(QStringLiteral("unexpected argument ") + a);
        else
            positional.append(a);
    }
    // The count is checked after the loop, so too few and too many arguments give the same
    // message. The emptiness checks then tell which of the two is blank, e.g. "--find '' cat"
    // reports that no album was given.
    if (positional.size() != 2)
        return usage(QStringLiteral("--find needs an album and a text"));
    c.album = positional.at(0);
    c.findText = positional.at(1);
    if (c.album.isEmpty())
        return usage(QStringLiteral("no album given"));
    if (c.findText.isEmpty())
        return usage(QStringLiteral("the text to find is empty"));
    return c;
}

// --check ALBUM [--json]; after "--" the argument is ALBUM.
CommandLine parseCheck(const QStringList &arguments)
{
    CommandLine c;
    c.mode = CommandLine::Mode::Check;
    QStringList positional;
    bool optionsEnded = false;
    // Same scheme as parseFind, with --json as the only option. "--check a.alp b.alp" fails
    // because exactly one positional argument is required.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (!optionsEnded && a == u"--")
            optionsEnded = true;
        else if (!optionsEnded && a == u"--json")
            c.json = true;
        else if (!optionsEnded && isOption(a))
            return usage(QStringLiteral("unexpected argument ") + a);
        else
            positional.append(a);
    }
    if (positional.size() != 1 || positional.first().isEmpty())
        return usage(QStringLiteral("--check needs one album"));
    c.album = positional.first();
    return c;
}

// --export-web ALBUM FOLDER; after "--" every argument is ALBUM or FOLDER.
CommandLine parseExportWeb(const QStringList &arguments)
{
    CommandLine c;
    c.mode = CommandLine::Mode::ExportWeb;
    QStringList positional;
    bool optionsEnded = false;
    // This form has no options of its own, so any argument starting with '-' before "--" is
    // rejected.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (!optionsEnded && a == u"--")
            optionsEnded = true;
        else if (!optionsEnded && isOption(a))
            return usage(QStringLiteral("unexpected argument ") + a);
        else
            positional.append(a);
    }
    if (positional.size() != 2 || positional.at(0).isEmpty() || positional.at(1).isEmpty())
        return usage(QStringLiteral("--export-web needs an album and a folder"));
    c.album = positional.at(0);
    c.output = positional.at(1);
    return c;
}

} // namespace

QString CommandLine::usageText()
{
    return QStringLiteral("usage: mavoview [ALBUM | /SHELF]\n"
                          "       mavoview --dump ALBUM [--page-size WxH]\n"
                          "       mavoview --render ALBUM --page N [--size WxH] --output FILE.png\n"
                          "       mavoview --find ALBUM TEXT [--match-case]\n"
                          "       mavoview --export-pdf ALBUM OUT.pdf [--pages FROM-TO] [--size WxH]\n"
                          "       mavoview --check ALBUM [--json]\n"
                          "       mavoview --export-web ALBUM FOLDER\n"
                          "       mavoview --help | --version\n");
}

QString CommandLine::helpText()
{
    // The help begins with the usage lines, so both texts share one copy of them.
    return usageText()
        + QStringLiteral(
              "\n"
              "Shows multimedia photo albums in a window.\n"
              "\n"
              "ALBUM     an album project file (.alp) or an album package (.alb, or a\n"
              "          self-extracting .exe), which is unpacked into a private temporary\n"
              "          folder while it is open and removed afterwards.\n"
              "/SHELF    start with the album shelf instead of an album (any letter case).\n"
              "          Without ALBUM the viewer opens an album lying beside the program,\n"
              "          else the last album when StartUpMode is 2, else it asks for one.\n"
              "          A .txt, .csv or .lst file given as ALBUM is not opened.\n"
              "\n"
              "--dump ALBUM          print the album, its pages and their objects as JSON;\n"
              "  --page-size WxH     the page surface positions are computed for (800x600)\n"
              "--render ALBUM        draw one page as the window shows it into a PNG file:\n"
              "  --page N            the page index (0 is the cover)\n"
              "  --size WxH          the page surface size (800x600)\n"
              "  --output FILE.png   where the picture goes\n"
              "--find ALBUM TEXT     search every page for TEXT as the Find dialog does and\n"
              "                      print the hits as a JSON array, one hit a line: page\n"
              "                      index and name, object kind and tag, the words around\n"
              "                      the hit; letter case is ignored in every script unless\n"
              "  --match-case        is given\n"
              "--export-pdf ALBUM OUT.pdf  print the album's pages into a PDF file, one PDF\n"
              "                      page per album page, text as text, pictures at up to\n"
              "                      300 dpi (refused when the album does not allow its\n"
              "                      pages to be printed):\n"
              "  --pages FROM-TO     only these pages (0 is the cover; the whole album\n"
              "                      without the back cover by default)\n"
              "  --size WxH          the page surface size the pages are laid out for (800x600)\n"
              "--check ALBUM         list what is wrong or at risk in the album, one finding a\n"
              "                      line: missing or unreadable pages and files, pictures\n"
              "                      that do not decode, broken links, fonts shown by a family\n"
              "                      that is not metric-compatible, media GStreamer cannot\n"
              "                      play, unsafe package entries, names found by file name\n"
              "                      only (notes say what could not be checked)\n"
              "  --json              the findings as a JSON array, one finding a line\n"
              "--export-web ALBUM FOLDER  write a static web edition of the album into FOLDER\n"
              "                      (new, empty, or an earlier web edition, whose files are\n"
              "                      replaced): one HTML page per album page, text as text,\n"
              "                      nothing loaded from elsewhere (refused when the album\n"
              "                      does not allow its pages to be exported)\n"
              "--help, -h            this text\n"
              "--version, -v         the viewer's version\n"
              "--                    the next argument is ALBUM even if it starts with '-'\n"
              "\n"
              "--dump, --render, --find, --export-pdf, --check and --export-web need no\n"
              "display and print every message the viewer would show on standard error as\n"
              "'warning: TEXT', 'information: TEXT', 'confirmation: TEXT' or 'error: TEXT'.\n"
              "\n"
              "Exit status: 0 done; 1 no album or page could be shown (or no display\n"
              "for the window); 2 usage error.\n"
              "--find, as grep: 0 hits found; 1 no hits; 2 usage error or the album\n"
              "cannot be opened.\n"
              "--check: 0 nothing wrong or at risk; 1 something is; 2 usage error or the\n"
              "album cannot be opened.\n");
}

QString CommandLine::versionText(const QString &version)
{
    // Ends in a newline, like the usage and help texts.
    return QStringLiteral("mavoview ") + version + u'\n';
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine c;
    // With no arguments at all, the result is window mode with an empty album.
    if (arguments.isEmpty())
        return c;
    // Only the first argument picks the form. "--help" or "--version" anywhere else is a usage
    // error in the window form and an unexpected argument in the other forms.
    const QString first = arguments.first();
    if (first == u"--help" || first == u"-h") {
        c.mode = Mode::Help;
        return c;
    }
    if (first == u"--version" || first == u"-v") {
        c.mode = Mode::Version;
        return c;
    }
    if (first == u"--find")
        return parseFind(arguments);
    if (first == u"--check")
        return parseCheck(arguments);
    if (first == u"--export-web")
        return parseExportWeb(arguments);
    // Anything whose first argument is not one of the headless flags, help or version is the
    // window form. That includes a first argument that is an album path.
    if (first != u"--dump" && first != u"--render" && first != u"--export-pdf") {
        // The window: the first album argument counts, later ones are ignored;
        // an option it does not know is a mistake, never an album path.
        bool albumSeen = false;
        // Starts at 0 because the first argument may already be the album.
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString &a = arguments.at(i);
            // "--" makes the following argument the album only when no album was seen yet;
            // everything after it, options included, is skipped. So "a.alp -- b.alp" keeps
            // "a.alp", and "-- -x.alp" opens "-x.alp".
            if (a == u"--") {
                if (!albumSeen && i + 1 < arguments.size())
                    c.album = arguments.at(i + 1);
                break;
            }
            // Later positionals do not replace the album. Scanning still goes on, so an unknown
            // option after them is still an error.
            if (!isOption(a)) {
                if (!albumSeen)
                    c.album = a;
                albumSeen = true;
                continue;
            }
            const QString name = optionName(a);
            if (ToolkitFlags.contains(name)) {
                c.toolkitOptions.append(a);
            } else if (ToolkitOptionsWithValue.contains(name)) {
                c.toolkitOptions.append(a);
                // Without '=', the value is the next argument, taken even if it starts with '-'.
                // "-style fusion" adds two entries and "-style=fusion" adds one. The ++i skips the
                // value so it is not later read as an album.
                if (!a.contains(u'=')) {
                    if (i + 1 >= arguments.size())
                        return usage(a + QStringLiteral(" needs a value"));
                    c.toolkitOptions.append(arguments.at(++i));
                }
            } else if (a == u"--help" || a == u"-h" || a == u"--version" || a == u"-v") {
                return usage(a + QStringLiteral(" goes alone"));
            } else {
                return usage(QStringLiteral("unknown option ") + a);
            }
        }
        return c;
    }
    // Only --dump, --render and --export-pdf reach this line, so the last case of the chain is
    // --export-pdf.
    c.mode = first == u"--dump" ? Mode::Dump : first == u"--render" ? Mode::Render : Mode::ExportPdf;
    // page defaults to 0, the cover, so this flag is what tells "--page 0" apart from no --page at
    // all.
    bool pageGiven = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // An option at the very end has no value. It then matches no value-taking branch and ends
        // as an unexpected argument, e.g. "--dump a.alp --page-size".
        const bool hasValue = i + 1 < arguments.size();
        if ((a == u"--page-size" || a == u"--size") && hasValue) {
            // --page-size goes only with --dump, and --size only with the other two forms. For
            // "--dump a.alp --size 10x10" the left side is false and the right side true, so they
            // differ and parsing fails.
            if ((a == u"--page-size") != (c.mode == Mode::Dump))
                return usage(a + QStringLiteral(" does not go with ") + first);
            if (!parseSize(arguments.at(++i), &c.pageSize))
                return usage(QStringLiteral("bad size ") + arguments.at(i));
        } else if (a == u"--page" && hasValue && c.mode == Mode::Render) {
            bool ok = false;
            // Both "-1" and "x" fail here. Because hasValue already holds, the value is consumed
            // even when it looks like an option.
            c.page = arguments.at(++i).toInt(&ok);
            if (!ok || c.page < 0)
                return usage(QStringLiteral("bad page number ") + arguments.at(i));
            pageGiven = true;
        } else if (a == u"--output" && hasValue && c.mode == Mode::Render) {
            c.output = arguments.at(++i);
        } else if (a == u"--pages" && hasValue && c.mode == Mode::ExportPdf) {
            if (!parseRange(arguments.at(++i), &c.pageFrom, &c.pageTo))
                return usage(QStringLiteral("bad page range ") + arguments.at(i));
        } else if (!isOption(a) && c.album.isEmpty()) {
            c.album = a;
        } else if (!isOption(a) && c.mode == Mode::ExportPdf && c.output.isEmpty()) {
            c.output = a;
        } else {
            return usage(QStringLiteral("unexpected argument ") + a);
        }
    }
    // The required parts are checked only after the loop, so options may come in any order, before
    // or after the album. For example, "--render --page 2 --output p.png a.alp" is accepted.
    if (c.album.isEmpty())
        return usage(QStringLiteral("no album given"));
    if (c.mode == Mode::Render && (!pageGiven || c.output.isEmpty()))
        return usage(QStringLiteral("--render needs --page and --output"));
    if (c.mode == Mode::ExportPdf && c.output.isEmpty())
        return usage(QStringLiteral("--export-pdf needs an output file"));
    return c;
}
