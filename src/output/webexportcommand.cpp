// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/webexportcommand.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextStream>

#include "base/messageservice.h"
#include "imaging/metafile/metafile.h"
#include "navigation/linkrules.h"
#include "navigation/pagecodes.h"
#include "output/shapesvg.h"
#include "output/vectorpicture.h"
#include "output/webrichtext.h"
#include "page/objects/clipart/clipartobject.h"
#include "page/objects/labelstate.h"
#include "page/objects/pageobjectlist.h"
#include "page/objects/shapeobject.h"
#include "page/objects/text/labelobject.h"
#include "page/objects/text/richtextobject.h"
#include "page/pagescene.h"
#include "page/pagescenerenderer.h"
#include "shell/albumsession.h"
#include "thumbnails/albumimageindexprovider.h"
#include "thumbnails/imageindex.h"

namespace {

// Every page is first loaded at this size, and its height is given to setAlbum. A page with its
// own valid design size is loaded again at that size in exportPage.
const QSize DefaultSurface(800, 600);

// Shared by every page; written once beside them.
const char StyleSheet[] = R"(html, body { margin: 0; font-family: sans-serif; }
body { color: #eee; }
#bar { display: flex; gap: 1em; align-items: center; padding: 4px 8px; background: #202020; font-size: 14px; }
#bar a, #bar button { color: #cde; background: none; border: none; font: inherit; cursor: pointer; padding: 0; }
#bar .title { flex: 1; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
#holder { position: relative; margin: 0 auto; overflow: hidden; }
#page { position: absolute; left: 0; top: 0; transform-origin: 0 0; overflow: hidden; }
#page > * { position: absolute; margin: 0; }
#page img { display: block; }
#page > a > *, #page > button > * { position: absolute; }
button.plays { padding: 0; border: none; background: none; cursor: pointer; }
.text { display: flex; flex-direction: column; justify-content: center; overflow: hidden;
  white-space: pre-wrap; overflow-wrap: break-word; line-height: normal; }
.rich { overflow: hidden; box-sizing: border-box; color: #000; overflow-wrap: anywhere; }
.rich a { color: inherit; }
.rich table, .rich td, .rich th { border-color: #808080; }
.sunken { box-shadow: inset 1px 1px #808080, inset -1px -1px #fff, inset 2px 2px #404040, inset -2px -2px #d4d0c8; }
.shape svg { display: block; overflow: visible; }
.nocopy, .nocopy * { user-select: none; -webkit-user-select: none; }
.download { display: block; width: 100%; height: 100%; }
#contents { position: fixed; right: 0; top: 2.2em; bottom: 0; width: 20em; overflow: auto;
  background: #202020f0; z-index: 10; padding: 0 1em; font-size: 14px; }
#contents ol { list-style: none; padding: 0; }
#contents a { color: #cde; text-decoration: none; }
#contents .chapter { font-weight: bold; margin-top: 0.6em; }
#contents .page { padding-left: 1em; }
#contents .current a { color: #ff6; }
)";

// The script scales #page to fit the window, with a scale of 1 when the window gives none. It
// moves between pages through the body's data attributes, using keys or a swipe of more than 50
// px. It also toggles the contents list, plays and pauses sound buttons, and loops the music
// through data-tracks. An empty data attribute makes go do nothing.
const char Script[] = R"((function () {
  var body = document.body, width = +body.dataset.width, height = +body.dataset.height;
  var page = document.getElementById('page'), holder = document.getElementById('holder');
  var bar = document.getElementById('bar');
  function fit() {
    var scale = Math.min(window.innerWidth / width, (window.innerHeight - bar.offsetHeight) / height);
    if (!(scale > 0)) scale = 1;
    page.style.transform = 'scale(' + scale + ')';
    holder.style.width = (width * scale) + 'px';
    holder.style.height = (height * scale) + 'px';
  }
  function go(address) { if (address) window.location.href = address; }
  window.addEventListener('resize', fit);
  fit();
  document.addEventListener('keydown', function (e) {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    var t = e.target;
    if (t && t.closest && t.closest('audio, video, button, input')) return;
    var k = e.key;
    if (k === 'ArrowRight' || k === 'PageDown' || k === ' ') go(body.dataset.next);
    else if (k === 'ArrowLeft' || k === 'PageUp' || k === 'Backspace') go(body.dataset.previous);
    else if (k === 'Home') go(body.dataset.first);
    else if (k === 'End') go(body.dataset.last);
    else return;
    e.preventDefault();
  });
  var x0 = null, y0 = null;
  holder.addEventListener('touchstart', function (e) {
    x0 = e.touches[0].clientX; y0 = e.touches[0].clientY;
  }, { passive: true });
  holder.addEventListener('touchend', function (e) {
    if (x0 === null) return;
    var dx = e.changedTouches[0].clientX - x0, dy = e.changedTouches[0].clientY - y0;
    x0 = null;
    if (Math.abs(dx) > 50 && Math.abs(dx) > Math.abs(dy)) go(dx < 0 ? body.dataset.next : body.dataset.previous);
  });
  var contents = document.getElementById('contents');
  document.getElementById('show-contents').addEventListener('click', function () {
    contents.hidden = !contents.hidden;
  });
  Array.prototype.forEach.call(document.querySelectorAll('button.plays'), function (button) {
    var sound = document.getElementById(button.dataset.media);
    button.addEventListener('click', function () {
      if (sound.paused) sound.play(); else sound.pause();
    });
  });
  var music = document.getElementById('music');
  if (music) {
    var tracks = music.dataset.tracks.split('|'), track = 0;
    music.addEventListener('ended', function () {
      track = (track + 1) % tracks.length;
      music.src = tracks[track];
      music.play();
    });
  }
})();
)";

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

/** A font family safe inside a CSS string inside an HTML attribute. */
QString cssFamily(const QString &family)
{
    // Keeps only letters, digits, spaces, hyphens and underscores, so quotes and semicolons cannot
    // end the CSS string or the attribute. For example, Comic "Sans"; gives 'Comic Sans',
    // sans-serif.
    QString safe;
    for (const QChar c : family) {
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_')
            safe += c;
    }
    return QStringLiteral("'") + safe + QStringLiteral("', sans-serif");
}

// Turns a QRect into absolute CSS position and size. QRect's width and height are used, not its
// right and bottom edges.
QString box(const QRect &rect)
{
    return QStringLiteral("left:%1px;top:%2px;width:%3px;height:%4px;")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.width())
        .arg(rect.height());
}

/** A file name made of safe characters only, keeping the extension. */
QString safeFileName(const QString &name)
{
    // Replaces every character other than an ASCII letter, a digit, '.', '-' or '_' with an
    // underscore, then strips leading dots. An empty result becomes "file", and the result is cut
    // to 80 characters. For example, "é song.mp3" becomes "__song.mp3".
    QString safe;
    for (const QChar c : name) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || c == u'.' || c == u'-' || c == u'_';
        safe += plain ? c : u'_';
    }
    while (safe.startsWith(u'.'))
        safe.remove(0, 1);
    return safe.isEmpty() ? QStringLiteral("file") : safe.left(80);
}

// Builds an absolutely placed flex box from the label's drawing font, colour, alignment, wrapping,
// angle and shadow depth. The caption goes in an inner div, which the page's style centres from
// top to bottom.
QString labelHtml(const LabelState &state, const QRect &rect, bool selectable)
{
    const LabelAppearance &look = state.appearance();
    const QFont font = look.drawingFont();
    QString style = box(rect);
    style += QStringLiteral("font-family:%1;font-size:%2px;color:%3;")
                 .arg(cssFamily(font.family()))
                 .arg(font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96 / 72))
                 .arg(look.colour().name());
    if (font.bold())
        style += QStringLiteral("font-weight:bold;");
    if (font.italic())
        style += QStringLiteral("font-style:italic;");
    if (font.underline())
        style += QStringLiteral("text-decoration:underline;");
    const Qt::Alignment align = look.alignment;
    // If both left and right are set, left wins. With neither set, the text is centred.
    style += align & Qt::AlignLeft ? QStringLiteral("text-align:left;")
        : align & Qt::AlignRight   ? QStringLiteral("text-align:right;")
                                   : QStringLiteral("text-align:center;");
    if (!look.wordWrap())
        style += QStringLiteral("white-space:pre;");
    // Turned text turns about the box's centre and is cut off at the box's edges.
    QString inner;
    if (look.record.angle != 0) {
        style += QStringLiteral("align-items:center;");
        inner = QStringLiteral(" style=\"flex:none;transform:rotate(%1deg);\"").arg(look.record.angle);
    }
    if (look.record.shadowDepth > 0) {
        // The page draws a copy at every step of the depth: an extruded look, not a blurred shadow.
        QStringList copies;
        // At most 40 copies are made. For example, depth 3 with shadow colour c gives "1px 1px 0
        // c,2px 2px 0 c,3px 3px 0 c".
        const int depth = std::min(look.record.shadowDepth, 40);
        for (int step = 1; step <= depth; ++step)
            copies << QStringLiteral("%1px %1px 0 %2").arg(step).arg(look.shadowColour().name());
        style += QStringLiteral("text-shadow:%1;").arg(copies.join(u','));
    }
    QString text = state.caption();
    // A "//" in the caption stands for a line break. The caption is escaped before \n becomes
    // <br>; in the other order, the <br> tags would show as text.
    text.replace(QStringLiteral("//"), QStringLiteral("\n"));
    QString html = escaped(text);
    html.replace(u'\n', QStringLiteral("<br>"));
    // The text is centred in the box from top to bottom, as the page shows it.
    return QStringLiteral("<div class=\"text%1\" style=\"%2\"><div%3>%4</div></div>")
        .arg(selectable ? QString() : QStringLiteral(" nocopy"), escaped(style), inner, html);
}

/** A clip art showing a Windows metafile (drawn anew at every size), not an animation. */
bool isStillMetafile(const PageObject &object)
{
    // Only a ClipArtObject that is not animated and has a file name qualifies. Its first 128 bytes
    // decide the result, and the file is opened again on every call.
    const auto *clipArt = dynamic_cast<const ClipArtObject *>(&object);
    if (!clipArt || clipArt->isAnimated() || clipArt->filename().isEmpty())
        return false;
    QFile file(clipArt->filename());
    return file.open(QIODevice::ReadOnly) && Metafile::isMetafile(file.read(128));
}

} // namespace

// Writes the text's box, background and padding. The document's HTML comes from webRichTextHtml,
// which hands each embedded picture to the callback to be saved and named.
QString WebExportCommand::richTextHtml(const RichTextObject &text, const QRect &rect, int index, int number)
{
    QString style = box(rect);
    if (text.background().isValid())
        style += QStringLiteral("background:%1;").arg(text.background().name());
    const QTextDocument *document = text.document();
    // The text starts where the page starts it: inside the border and the text's margin.
    const int border = text.hasBorder() ? 2 : 0; // the sunken border is two pixels deep
    // For example, a border plus a document margin of 4 gives padding 6px. Without a document,
    // only the 2 px of border counts.
    style += QStringLiteral("padding:%1px;").arg(border + (document ? qRound(document->documentMargin()) : 0));
    QString inner;
    if (document) {
        int picture = 0;
        inner = webRichTextHtml(*document, [&](const QImage &image, const QSizeF &shown) {
            // Sharp at the export's scale; a larger picture would only be bigger.
            QImage saved = image;
            // The shown size times m_scale is the largest useful size. For example, shown 100×50
            // at scale 2 allows 200×100. Larger images are shrunk with their aspect ratio kept,
            // and smaller ones are saved unchanged.
            const QSize most = (shown * m_scale).toSize().expandedTo(QSize(1, 1));
            if (saved.width() > most.width() || saved.height() > most.height())
                saved = saved.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            // Names look like img/page-007-3-1.png for page 7, object 3, first picture. The
            // picture counter restarts with every call.
            const QString name = QStringLiteral("img/page-%1-%2-%3.png").arg(index, 3, 10, QLatin1Char('0')).arg(number).arg(++picture);
            const QString path = m_folder.claim(name);
            // A failure sets m_failed and returns an empty name for that picture. The current page
            // is still written, but run exports no later pages.
            if (path.isEmpty() || !m_folder.makeParent(name) || !saved.save(path, "PNG")) {
                m_failed = true;
                return QString();
            }
            return name;
        });
    } else {
        // Without a document, the plain list caption is shown, escaped.
        inner = QStringLiteral("<div>") + escaped(text.listCaption()) + QStringLiteral("</div>");
    }
    QString classes = QStringLiteral("rich");
    if (!m_selectableText)
        classes += QStringLiteral(" nocopy");
    if (text.hasBorder())
        classes += QStringLiteral(" sunken");
    return QStringLiteral("<div class=\"%1\" style=\"%2\">%3</div>").arg(classes, escaped(style), inner);
}

QString WebExportCommand::pageFileName(int index)
{
    // Page 0 becomes index.html, and every other page is page-NNN.html with three digits, for
    // example page-005.html.
    return index == 0 ? QStringLiteral("index.html") : QStringLiteral("page-%1.html").arg(index, 3, 10, QLatin1Char('0'));
}

bool WebExportCommand::isBrowserMedia(const QString &fileName)
{
    static const QStringList Playable = {
        QStringLiteral("wav"), QStringLiteral("mp3"), QStringLiteral("ogg"), QStringLiteral("oga"),
        QStringLiteral("opus"), QStringLiteral("m4a"), QStringLiteral("aac"), QStringLiteral("flac"),
        QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("webm"), QStringLiteral("ogv"),
    };
    // Matches on the lower-cased suffix, so "Song.MP3" counts and a name without a suffix does
    // not.
    return Playable.contains(QFileInfo(fileName).suffix().toLower());
}

bool WebExportCommand::writeText(const QString &relativePath, const QString &text)
{
    return writeFile(relativePath, text.toUtf8());
}

// The folder claims the relative path first. QSaveFile only replaces the target on commit, so a
// failed write leaves no partly written file. Every failure, including a short write, sets
// m_failed.
bool WebExportCommand::writeFile(const QString &relativePath, const QByteArray &data)
{
    const QString path = m_folder.claim(relativePath);
    QSaveFile file(path);
    if (path.isEmpty() || !m_folder.makeParent(relativePath) || !file.open(QIODevice::WriteOnly)
        || file.write(data) != data.size() || !file.commit()) {
        m_failed = true;
        return false;
    }
    return true;
}

// Checks that the album may be exported and prepares the folder. It then writes the shared style
// sheet and script, exports pages from 0 to the last in order, and closes the session on every
// return path.
int WebExportCommand::run(const QString &albumPath, const QString &folder)
{
    StreamMessageService messages(m_err);
    AlbumSession session(messages);
    session.setInstallFonts(false);
    if (!session.openAlbumFile(albumPath) || !session.isAlbumOpen()) {
        session.closeAlbum();
        return 1;
    }
    const AlbumDocument &album = session.document();
    // The album's pageExport flag must be set, otherwise nothing is written.
    if (!album.record().pageExport) {
        messages.error(QStringLiteral("This album does not allow its pages to be exported."));
        session.closeAlbum();
        return 1;
    }
    // With objectExport, pictures are made at twice the page's pixels and metafiles may become
    // SVG. Without it, everything is drawn at 1× and only as pixels.
    m_scale = album.record().objectExport ? 2 : 1;
    // A vector picture could be taken out at any size, which an album that keeps its objects to itself does not want.
    m_vectorPictures = album.record().objectExport;
    m_selectableText = album.record().textCopying;
    if (!m_folder.prepare(folder)) {
        messages.error(m_folder.errorString());
        session.closeAlbum();
        return 1;
    }
    // The return values are not checked here. A failure sets m_failed, which stops the page loop
    // before its first page.
    writeText(QStringLiteral("album.css"), QString::fromUtf8(StyleSheet));
    writeText(QStringLiteral("album.js"), QString::fromUtf8(Script));

    // Image indexes are drawn with their thumbnails, made while the page is painted.
    ImageIndex imageIndex;
    AlbumImageIndexProvider imageIndexProvider(imageIndex, AlbumImageIndexProvider::Pictures::DecodeAtOnce);
    imageIndexProvider.setAlbum(&album);
    PageScene scene;
    PageObjectContext objectSettings = scene.objectSettings();
    objectSettings.imageIndex = &imageIndexProvider;
    scene.setObjectSettings(objectSettings);
    scene.setAlbum(&album, DefaultSurface.height());
    const int last = lastPageIndex(album.pages(), album.record().hasBackCover);
    // The loop stops at the first page whose export fails, so no later pages are written.
    for (int index = 0; index <= last && !m_failed; ++index)
        exportPage(album, scene, index, messages);
    session.closeAlbum();
    if (m_failed) {
        messages.error(QStringLiteral("The web edition could not be written completely into ") + folder + u'.');
        return 1;
    }
    return 0;
}

bool WebExportCommand::exportPage(const AlbumDocument &album, PageScene &scene, int index, MessageService &messages)
{
    const AlbumDocument::PageSource source = album.pageSource(index);
    QSize size = DefaultSurface;
    PageReadResult read = scene.loadPage(source.file, index, source.backCover, size);
    // The page is loaded again when it has a valid design size that differs from the default. Each
    // side is clamped to 100..4000, so a design size of 5000×300 becomes 4000×300.
    if (read.ok() && read.page.settings.designSize && read.page.settings.designSize->isValid()
        && *read.page.settings.designSize != size) {
        size = read.page.settings.designSize->boundedTo(QSize(4000, 4000)).expandedTo(QSize(100, 100));
        read = scene.loadPage(source.file, index, source.backCover, size);
    }
    if (!read.ok())
        messages.warning(read.errorString);

    // The surface: background, binding, page edges and number, drawn sharp for the scale.
    QImage surface(size * m_scale, QImage::Format_RGB32);
    surface.fill(Qt::white);
    {
        QPainter painter(&surface);
        painter.scale(m_scale, m_scale);
        paintPageSurface(painter, scene.surfaceScene(), size);
    }
    // Saved as img/page-NNN.jpg with quality 90.
    const QString surfaceName = QStringLiteral("img/page-%1.jpg").arg(index, 3, 10, QLatin1Char('0'));
    const QString surfacePath = m_folder.claim(surfaceName);
    if (surfacePath.isEmpty() || !m_folder.makeParent(surfaceName) || !surface.save(surfacePath, "JPEG", 90)) {
        m_failed = true;
        return false;
    }

    QString objects;
    int number = 0;
    // number counts every object from 1, including objects that objectHtml skips, so picture names
    // follow the objects' order on the page.
    for (const auto &object : scene.objects())
        objects += objectHtml(album, *object, index, ++number);

    const PageList &pages = album.pages();
    const int last = lastPageIndex(pages, album.record().hasBackCover);
    const QString name = pages.displayName(index, false, false);
    const QString albumName = album.record().name.isEmpty() ? QFileInfo(album.record().albumFileName).completeBaseName()
                                                            : album.record().name;
    // The first page has no previous page and the last has no next. The empty value makes the bar
    // show a plain arrow and the script's go ignore the key.
    const QString previous = index > 0 ? pageFileName(index - 1) : QString();
    const QString next = index < last ? pageFileName(index + 1) : QString();
    QString html;
    QTextStream out(&html);
    // The page div keeps the page's own pixel size. The script scales it to the window, and
    // #holder takes the scaled size.
    out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        << "<title>" << escaped(albumName + QStringLiteral(" – ") + name) << "</title>\n"
        << "<link rel=\"stylesheet\" href=\"album.css\">\n"
        << "<style>body { background: " << album.record().bgColor.toQColor().name() << "; }</style>\n"
        << "</head>\n"
        << "<body data-width=\"" << size.width() << "\" data-height=\"" << size.height() << "\" data-previous=\""
        << previous << "\" data-next=\"" << next << "\" data-first=\"" << pageFileName(0) << "\" data-last=\""
        << pageFileName(last) << "\">\n"
        << "<div id=\"bar\">"
        << (previous.isEmpty() ? QStringLiteral("<span>&larr;</span>")
                               : QStringLiteral("<a href=\"%1\" rel=\"prev\" title=\"Previous page\">&larr;</a>").arg(previous))
        << (next.isEmpty() ? QStringLiteral("<span>&rarr;</span>")
                           : QStringLiteral("<a href=\"%1\" rel=\"next\" title=\"Next page\">&rarr;</a>").arg(next))
        << "<span class=\"title\">" << escaped(albumName) << " – " << escaped(name) << "</span>"
        << musicHtml(album) << "<button id=\"show-contents\" type=\"button\">Contents</button></div>\n"
        << contentsHtml(album, index) << "<div id=\"holder\"><div id=\"page\" style=\"width:" << size.width()
        << "px;height:" << size.height() << "px\">\n"
        << "<img class=\"surface\" src=\"" << surfaceName << "\" width=\"" << size.width() << "\" height=\""
        << size.height() << "\" alt=\"\">\n"
        << objects << "</div></div>\n<script src=\"album.js\"></script>\n</body>\n</html>\n";
    out.flush();
    // Each page file is written through writeText, so a failure here also sets m_failed.
    return writeText(pageFileName(index), html);
}

// Paints the object into a transparent image m_scale times its size and saves it as PNG. Still
// metafiles are first tried as SVG, compared against that image.
QString WebExportCommand::pictureOf(const PageObject &object, int index, int number)
{
    const QRect rect = object.geometry();
    QImage image(rect.size() * m_scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(m_scale, m_scale);
        // Moves the object's top-left corner to 0,0, and the clip keeps its painting inside its
        // geometry.
        painter.translate(-rect.topLeft());
        painter.setClipRect(rect);
        object.paint(painter, rect);
    }
    const QString stem = QStringLiteral("img/page-%1-%2").arg(index, 3, 10, QLatin1Char('0')).arg(number);
    if (m_vectorPictures && isStillMetafile(object)) {
        // A metafile stays sharp at every zoom of the browser when it can be drawn as SVG.
        const QByteArray svg = vectorPictureSvg(
            [&object, &rect](QPainter &painter) {
                painter.translate(-rect.topLeft());
                object.paint(painter, rect);
            },
            rect.size(), image);
        if (!svg.isEmpty())
            return writeFile(stem + QStringLiteral(".svg"), svg) ? stem + QStringLiteral(".svg") : QString();
    }
    const QString name = stem + QStringLiteral(".png");
    const QString path = m_folder.claim(name);
    if (path.isEmpty() || !m_folder.makeParent(name) || !image.save(path, "PNG")) {
        m_failed = true;
        return QString();
    }
    return name;
}

QString WebExportCommand::copyMedia(const QString &path)
{
    // A source path is copied only once, and later objects that use it get the same name.
    if (const auto found = m_copiedMedia.constFind(path); found != m_copiedMedia.cend())
        return *found;
    // A missing source file returns empty without setting m_failed; the caller then shows the
    // object as a picture.
    if (!QFileInfo(path).isFile())
        return QString();
    const QString base = safeFileName(QFileInfo(path).fileName());
    QString name = QStringLiteral("media/") + base;
    // A different source with the same base name gets a number. For example, two files called
    // a.mp3 give media/a.mp3 and then media/2-a.mp3. The map's values are rebuilt on every try.
    for (int n = 2; m_copiedMedia.values().contains(name); ++n)
        name = QStringLiteral("media/%1-%2").arg(n).arg(base);
    const QString target = m_folder.claim(name);
    if (target.isEmpty() || !m_folder.makeParent(name) || !QFile::copy(path, target)) {
        m_failed = true;
        return QString();
    }
    m_copiedMedia.insert(path, name);
    return name;
}

// Returns the address for the object's link, or an empty string. *external is set to true only for
// web and mail addresses, which the caller opens in a new tab.
QString WebExportCommand::linkTarget(const AlbumDocument &album, const PageObject &object, int index,
                                     bool *external) const
{
    *external = false;
    const AlbumLink &link = object.record().link;
    if (!isLinkSet(link))
        return QString();
    const PageList &pages = album.pages();
    if (const std::optional<int> code = linkPageCode(link)) {
        // The current page is given as both fields of the position. A resolved page outside
        // 0..last gives no link.
        const int target = resolvePageCode(*code, NavigationPosition{index, index}, pages, album.record().hasBackCover);
        if (target >= 0 && target <= lastPageIndex(pages, album.record().hasBackCover))
            return pageFileName(target);
        return QString();
    }
    if (link.type == AlbumLink::Type::WebPage && FileResolver::isWebAddress(link.relatedFile)) {
        *external = true;
        return link.relatedFile.trimmed();
    }
    if (link.type == AlbumLink::Type::SendEmail && !link.relatedFile.trimmed().isEmpty()) {
        *external = true;
        const QString address = link.relatedFile.trimmed();
        // "mailto:" is added unless the address already starts with it, in any case.
        return address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ? address
                                                                                 : QStringLiteral("mailto:") + address;
    }
    return QString();
}

QString WebExportCommand::objectHtml(const AlbumDocument &album, const PageObject &object, int index, int number)
{
    const QRect rect = object.geometry();
    // Empty or hidden objects produce nothing, but exportPage has already counted their number.
    if (rect.isEmpty() || !object.shownOnPage())
        return QString();
    bool external = false;
    const QString href = linkTarget(album, object, index, &external);
    // A hint that describes a link the web edition cannot follow would mislead.
    const bool hintFits = !object.hint().isEmpty() && (!href.isEmpty() || !isLinkSet(object.record().link));
    const QString hint = hintFits ? QStringLiteral(" title=\"%1\"").arg(escaped(object.hint())) : QString();
    // With an address, the inner HTML is wrapped in an anchor that takes the object's place on the
    // page. Without one, the inner HTML is returned unchanged with a newline.
    const auto linked = [&](const QString &inner) {
        if (href.isEmpty())
            return inner + u'\n';
        return QStringLiteral("<a href=\"%1\"%2%3 style=\"%4\">%5</a>\n")
            .arg(escaped(href), hint, external ? QStringLiteral(" target=\"_blank\" rel=\"noopener noreferrer\"") : QString(),
                 escaped(box(rect)), inner);
    };
    // Inside a link the link is placed; what it holds sits at its corner.
    const QRect place = href.isEmpty() ? rect : QRect(QPoint(0, 0), rect.size());

    // A label without state falls through to the picture path.
    if (const auto *label = dynamic_cast<const LabelObject *>(&object); label && label->state())
        return linked(labelHtml(*label->state(), place, m_selectableText));
    if (const auto *text = dynamic_cast<const RichTextObject *>(&object))
        return linked(richTextHtml(*text, place, index, number));
    if (const auto *shape = dynamic_cast<const ShapeObject *>(&object)) {
        // A shape with a gradient gives an empty SVG and falls through to the picture path.
        const QString svg = shapeSvg(shape->shapeSpec(), rect.size());
        if (!svg.isEmpty())
            return linked(QStringLiteral("<div class=\"shape\" style=\"%1\">%2</div>").arg(escaped(box(place)), svg));
    }

    // Everything else becomes a picture. If the picture fails, the object is left out.
    const QString picture = pictureOf(object, index, number);
    if (picture.isEmpty())
        return QString();
    // The width and height attributes are the page size, while the file may be m_scale times
    // larger, so the browser scales it down.
    const auto imageAt = [&](const QRect &at, bool withHint = true) {
        return QStringLiteral("<img src=\"%1\" style=\"%2\" width=\"%3\" height=\"%4\" alt=\"\"%5>")
            .arg(picture, escaped(box(at)))
            .arg(rect.width())
            .arg(rect.height())
            .arg(withHint ? hint : QString());
    };
    const QString image = imageAt(place);
    const ObjectKind kind = object.kind();
    // Video, sound and attachments are built without linked(), so an object link on them is not
    // written out.
    if (kind == ObjectKind::Video || kind == ObjectKind::Sound || kind == ObjectKind::Attachment) {
        const QString media = copyMedia(object.record().fileName);
        // If the media cannot be copied, only the picture is shown at the object's place, with no
        // link.
        if (media.isEmpty())
            return imageAt(rect) + u'\n';
        // Attachments are always offered for download, as are video and sound in formats that
        // isBrowserMedia rejects.
        if (kind != ObjectKind::Attachment && isBrowserMedia(media)) {
            if (kind == ObjectKind::Video)
                return QStringLiteral("<video controls preload=\"none\" poster=\"%1\" src=\"%2\" style=\"%3\"%4></video>\n")
                    .arg(picture, media, escaped(box(rect)), hint);
            // The button itself plays and pauses the sound, as on the page; no player covers it.
            const QString id = QStringLiteral("sound-%1-%2").arg(index).arg(number);
            return QStringLiteral("<button class=\"plays\" type=\"button\" data-media=\"%1\" style=\"%2\" title=\"%3\">%4</button>"
                                  "<audio id=\"%1\" preload=\"none\" src=\"%5\"></audio>\n")
                .arg(id, escaped(box(rect)),
                     escaped(object.hint().isEmpty() ? QStringLiteral("Play or pause the sound") : object.hint()),
                     imageAt(QRect(QPoint(0, 0), rect.size()), false), media);
        }
        // A format browsers do not play, or a file: offered for download.
        return QStringLiteral("<a class=\"download\" href=\"%1\" download style=\"%2\" title=\"Download %3\">%4</a>\n")
            .arg(media, escaped(box(rect)), escaped(QFileInfo(media).fileName()), imageAt(QRect(QPoint(0, 0), rect.size())));
    }
    return linked(image);
}

// Lists every page from 0 to the last, giving each its display name and link, and marks the
// current page.
QString WebExportCommand::contentsHtml(const AlbumDocument &album, int current) const
{
    const PageList &pages = album.pages();
    const int last = lastPageIndex(pages, album.record().hasBackCover);
    QString html = QStringLiteral("<nav id=\"contents\" hidden><ol>\n");
    for (int index = 0; index <= last; ++index) {
        // startsChapter is asked only about indexes below lineCount. A later index, such as a back
        // cover past the lines, gets the class "page".
        const bool chapter = index < pages.lineCount() && pages.startsChapter(index);
        QString classes = chapter ? QStringLiteral("chapter") : QStringLiteral("page");
        if (index == current)
            classes += QStringLiteral(" current");
        html += QStringLiteral("<li class=\"%1\"><a href=\"%2\">%3</a></li>\n")
                    .arg(classes, pageFileName(index), escaped(pages.displayName(index, false, false)));
    }
    return html + QStringLiteral("</ol></nav>\n");
}

// The music player is built on the first call and the same HTML is returned for every later page.
// m_musicMade is set first, so an empty result is cached too.
QString WebExportCommand::musicHtml(const AlbumDocument &album)
{
    if (m_musicMade)
        return m_music;
    m_musicMade = true;
    const AlbumRecord &record = album.record();
    // With a musicMode of 0 or below, no player is made.
    if (record.musicMode <= 0)
        return m_music;
    QStringList tracks;
    for (const QString &entry : record.music) {
        // Each entry is resolved as a media reference. Blank entries and formats that
        // isBrowserMedia rejects are skipped.
        const QString path = album.resolver().checkedPathFileName(ReferenceKind::Media, entry.trimmed());
        if (entry.trimmed().isEmpty() || !isBrowserMedia(path))
            continue;
        const QString copied = copyMedia(path);
        if (!copied.isEmpty())
            tracks.append(copied);
    }
    // The first track is the src. data-tracks holds all of them joined by '|', which the script
    // splits to play them in turn, going back to the first at the end.
    if (!tracks.isEmpty())
        m_music = QStringLiteral("<audio id=\"music\" controls preload=\"none\" src=\"%1\" data-tracks=\"%2\" "
                                 "title=\"Background music\"></audio>")
                      .arg(escaped(tracks.first()), escaped(tracks.join(u'|')));
    return m_music;
}
