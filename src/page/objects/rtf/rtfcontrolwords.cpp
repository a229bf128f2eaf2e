// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/rtf/rtfcontrolwords.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// One name-to-word pair. name views a string literal in Words, so it lives for the whole program.
struct Entry {
    QByteArrayView name;
    RtfWord word;
};

using W = RtfWord;

// Unsorted here; sorted once on first use.
constexpr Entry Words[] = {
    {"rtf", W::Rtf}, {"ansi", W::Ansi}, {"mac", W::Mac}, {"pc", W::Pc}, {"pca", W::Pca},
    {"ansicpg", W::Ansicpg}, {"deff", W::Deff}, {"uc", W::Uc}, {"u", W::U}, {"upr", W::Upr},
    {"ud", W::Ud},
    {"fonttbl", W::Fonttbl}, {"colortbl", W::Colortbl}, {"pict", W::Pict}, {"field", W::Field},
    {"fldinst", W::Fldinst}, {"fldrslt", W::Fldrslt}, {"shppict", W::Shppict},
    {"nonshppict", W::Nonshppict}, {"object", W::Object}, {"result", W::Result},
    {"pntext", W::Pntext}, {"listtext", W::Listtext}, {"pn", W::Pn}, {"pntxta", W::Pntxta},
    {"pntxtb", W::Pntxtb}, {"shp", W::Shp}, {"shpinst", W::Shpinst}, {"shprslt", W::Shprslt},
    {"sn", W::Sn}, {"sv", W::Sv}, {"listtable", W::Listtable}, {"listoverridetable", W::Listoverridetable},
    // Destinations whose text is not part of the visible document.
    {"info", W::SkipDestination}, {"stylesheet", W::SkipDestination},
    {"header", W::SkipDestination}, {"headerl", W::SkipDestination},
    {"headerr", W::SkipDestination}, {"headerf", W::SkipDestination},
    {"footer", W::SkipDestination}, {"footerl", W::SkipDestination},
    {"footerr", W::SkipDestination}, {"footerf", W::SkipDestination},
    {"footnote", W::SkipDestination}, {"annotation", W::SkipDestination},
    {"xe", W::SkipDestination}, {"tc", W::SkipDestination}, {"tcn", W::SkipDestination},
    {"txe", W::SkipDestination}, {"revtbl", W::SkipDestination}, {"filetbl", W::SkipDestination},
    {"template", W::SkipDestination}, {"ftnsep", W::SkipDestination},
    {"ftnsepc", W::SkipDestination}, {"ftncn", W::SkipDestination},
    {"aftnsep", W::SkipDestination}, {"aftnsepc", W::SkipDestination},
    {"aftncn", W::SkipDestination}, {"pnseclvl", W::SkipDestination},
    {"objdata", W::SkipDestination}, {"objclass", W::SkipDestination},
    {"objname", W::SkipDestination}, {"nonesttables", W::SkipDestination},
    {"do", W::SkipDestination}, {"comment", W::SkipDestination}, {"author", W::SkipDestination},
    {"title", W::SkipDestination}, {"subject", W::SkipDestination},
    {"operator", W::SkipDestination}, {"keywords", W::SkipDestination},
    {"doccomm", W::SkipDestination}, {"atnid", W::SkipDestination},
    {"atnauthor", W::SkipDestination}, {"bkmkstart", W::SkipDestination},
    {"bkmkend", W::SkipDestination}, {"listname", W::SkipDestination},
    {"leveltext", W::SkipDestination}, {"levelnumbers", W::SkipDestination},
    {"f", W::F}, {"fcharset", W::Fcharset}, {"cpg", W::Cpg}, {"red", W::Red},
    {"green", W::Green}, {"blue", W::Blue},
    {"pngblip", W::Pngblip}, {"jpegblip", W::Jpegblip}, {"emfblip", W::Emfblip},
    {"wmetafile", W::Wmetafile}, {"dibitmap", W::Dibitmap}, {"wbitmap", W::Wbitmap},
    {"macpict", W::Macpict}, {"pmmetafile", W::Pmmetafile}, {"picw", W::Picw},
    {"pich", W::Pich}, {"picwgoal", W::Picwgoal}, {"pichgoal", W::Pichgoal},
    {"picscalex", W::Picscalex}, {"picscaley", W::Picscaley},
    {"pnlvlblt", W::Pnlvlblt}, {"pnlvlbody", W::Pnlvlbody}, {"pnlvlcont", W::Pnlvlcont},
    {"pnlvl", W::Pnlvl}, {"pndec", W::Pndec}, {"pnucrm", W::Pnucrm}, {"pnlcrm", W::Pnlcrm},
    {"pnucltr", W::Pnucltr}, {"pnlcltr", W::Pnlcltr}, {"pnstart", W::Pnstart}, {"pnf", W::Pnf},
    {"list", W::List}, {"listlevel", W::Listlevel}, {"levelnfc", W::Levelnfc},
    {"levelnfcn", W::Levelnfc}, {"levelstartat", W::Levelstartat}, {"listid", W::Listid},
    {"listoverride", W::Listoverride}, {"ls", W::Ls}, {"ilvl", W::Ilvl},
    {"plain", W::Plain}, {"b", W::B}, {"i", W::I}, {"ul", W::Ul}, {"ulnone", W::Ulnone},
    {"uld", W::Ul}, {"uldash", W::Ul}, {"uldashd", W::Ul}, {"uldashdd", W::Ul}, {"uldb", W::Ul},
    {"ulhwave", W::Ul}, {"ulldash", W::Ul}, {"ulth", W::Ul}, {"ulthd", W::Ul},
    {"ulthdash", W::Ul}, {"ulthdashd", W::Ul}, {"ulthdashdd", W::Ul}, {"ulthldash", W::Ul},
    {"ululdbwave", W::Ul}, {"ulw", W::Ul}, {"ulwave", W::Ul},
    {"strike", W::Strike}, {"striked", W::Strike}, {"super", W::Super}, {"sub", W::Sub},
    {"nosupersub", W::Nosupersub}, {"up", W::Up}, {"dn", W::Dn}, {"fs", W::Fs}, {"cf", W::Cf},
    {"cb", W::Cb}, {"chcbpat", W::Cb}, {"highlight", W::Highlight}, {"v", W::V},
    {"caps", W::Caps}, {"scaps", W::Scaps},
    {"pard", W::Pard}, {"par", W::Par}, {"ql", W::Ql}, {"qr", W::Qr}, {"qc", W::Qc},
    {"qj", W::Qj}, {"qd", W::Qj}, {"li", W::Li}, {"lin", W::Li}, {"ri", W::Ri}, {"rin", W::Ri},
    {"fi", W::Fi}, {"sb", W::Sb}, {"sa", W::Sa}, {"sl", W::Sl}, {"slmult", W::Slmult},
    {"tx", W::Tx}, {"tb", W::Tb}, {"tqr", W::Tqr}, {"tqc", W::Tqc}, {"tqdec", W::Tqdec},
    {"intbl", W::Intbl}, {"itap", W::Itap}, {"rtlpar", W::Rtlpar}, {"ltrpar", W::Ltrpar},
    {"trowd", W::Trowd}, {"cellx", W::Cellx}, {"cell", W::Cell}, {"row", W::Row},
    {"nestcell", W::Nestcell}, {"nestrow", W::Nestrow},
    {"line", W::Line}, {"page", W::Page}, {"sect", W::Page}, {"column", W::Page},
    {"tab", W::Tab}, {"emdash", W::Emdash}, {"endash", W::Endash}, {"emspace", W::Emspace},
    {"enspace", W::Enspace}, {"qmspace", W::Qmspace}, {"bullet", W::Bullet},
    {"lquote", W::Lquote}, {"rquote", W::Rquote}, {"ldblquote", W::Ldblquote},
    {"rdblquote", W::Rdblquote}, {"zwj", W::Zwj}, {"zwnj", W::Zwnj}, {"ltrmark", W::Ltrmark},
    {"rtlmark", W::Rtlmark},
};

// Copies Words into a vector and sorts it by case-sensitive byte comparison of the names. rtfWord
// searches with the same ordering, which binary search requires.
const std::vector<Entry> &sortedWords()
{
    // The function-local static is initialised once, on the first call, even when several threads
    // make that call together. Later calls return the same vector by reference, so the table is
    // never rebuilt.
    static const std::vector<Entry> Sorted = [] {
        std::vector<Entry> words(std::begin(Words), std::end(Words));
        std::sort(words.begin(), words.end(),
                  [](const Entry &a, const Entry &b) { return a.name.compare(b.name) < 0; });
        return words;
    }();
    return Sorted;
}

} // namespace

// Binary search in the sorted table for an exact, case-sensitive match; any name not listed gives
// RtfWord::Unknown. Several names share one word: "sect" and "column" return Page like "page",
// "lin" returns Li and "uldb" returns Ul. "FONTTBL" is Unknown.
RtfWord rtfWord(QByteArrayView name)
{
    const std::vector<Entry> &words = sortedWords();
    // lower_bound finds the first entry not less than name. The comparator takes an Entry and a
    // bare view because the search key is not an Entry.
    auto it = std::lower_bound(words.begin(), words.end(), name,
                               [](const Entry &e, QByteArrayView n) { return e.name.compare(n) < 0; });
    // The end check covers a name that sorts after every entry. The equality test rejects the
    // neighbouring entry that lower_bound returns when name is not listed.
    return (it != words.end() && it->name == name) ? it->word : RtfWord::Unknown;
}

// True only for the destination words listed here, which include Upr and Ud but not U.
// SkipDestination, Unknown and all formatting and character words give false.
bool isRtfDestination(RtfWord word)
{
    switch (word) {
    case W::Fonttbl: case W::Colortbl: case W::Pict: case W::Field: case W::Fldinst:
    case W::Fldrslt: case W::Shppict: case W::Nonshppict: case W::Object: case W::Result:
    case W::Pntext: case W::Listtext: case W::Pn: case W::Pntxta: case W::Pntxtb:
    case W::Listtable: case W::Listoverridetable: case W::Upr: case W::Ud: case W::Shp:
    case W::Shpinst: case W::Shprslt: case W::Sn: case W::Sv:
        return true;
    default:
        return false;
    }
}
