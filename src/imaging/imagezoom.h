// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>

/**
 * The zoom of the image window's view: a zoom percentage of its own, or,
 * with auto-shrink on, the picture fitted into the view without being
 * enlarged. The stored zoom is the percentage last shown, truncated; the
 * zoom steps start from it.
 */
class ImageZoom
{
public:
    /** The preset percentages of the toolbar's list; the pop-up menu adds 125 and 175. */
    static constexpr int ToolbarPresets[] = {10, 25, 50, 100, 150, 200};
    static constexpr int MenuPresets[] = {10, 25, 50, 100, 125, 150, 175, 200};

    void setImageSize(const QSize &size) { m_image = size; }
    void setViewportSize(const QSize &size) { m_viewport = size; }
    QSize imageSize() const { return m_image; }

    /** The percentage at which the whole picture fills the view; 0 without a picture. */
    double fitPercent() const;
    /** The percentage the view shows the picture at. */
    double zoom() const;
    /** The stored zoom: the shown percentage truncated (newimageViewChange). */
    int storedZoom() const { return int(zoom()); }
    /** The picture's size on the screen at the current zoom. */
    QSize scaledSize() const;

    bool autoShrink() const { return m_autoShrink; }
    void setAutoShrink(bool on) { m_autoShrink = on; }

    /** The next step in or out from the stored zoom, stopping once at the fit; auto-shrink goes off (NextZoomPercent). */
    void zoomIn() { step(true); }
    void zoomOut() { step(false); }
    /** A preset or custom percentage (1 or more); auto-shrink goes off. */
    void setZoom(double percent);
    /** "Shrink to Fit": toggles auto-shrink; turned off, the picture shows at 100 %. Returns the new state. */
    bool toggleShrinkToFit();

    /** The toolbar list's "Shrink to Fit" is enabled unless the picture already fits at the current zoom. */
    bool shrinkToFitEnabled() const;
    bool shrinkToFitChecked() const { return shrinkToFitEnabled() && m_autoShrink; }
    /** A toolbar preset is checked when the zoom is exactly it (and "Shrink to Fit" is not checked). */
    bool presetChecked(int percent) const;
    /** "Custom.." is checked for a zoom that is none of the toolbar presets. */
    bool customChecked() const;

    /** The custom zoom dialog's track bar position for a number: 1-100 one by one, then steps of 5 to 600. */
    static int trackPosition(int percent);
    /** The number for a track bar position. */
    static int trackPercent(int position);

    /** The window caption: the file name without folder and, when asked, " (" + zoom + "%)" (UpdateCaption). */
    static QString caption(const QString &fileName, bool withZoom, double zoom);

private:
    void step(bool in);

    QSize m_image;
    QSize m_viewport;
    double m_zoom = 100;
    bool m_autoShrink = true;
};

/** How a new image window is sized (LoadNewWinFile). */
struct ImageWindowSize {
    enum class Kind { Maximised, Outer, Client };
    Kind kind = Kind::Outer;
    QSize size;

    /** The outer size of a window for a small picture or none. */
    static constexpr QSize SmallWindow{600, 400};

    /**
     * The size for a picture of @p fullImage pixels (invalid or empty when the
     * window was not opened from a picture on the page): maximised when the
     * album asks, 600 × 400 for no picture or one smaller than 50 × 30, else a
     * client area of the picture plus @p toolbarHeight, kept 40 pixels from
     * the right and bottom of @p screen (the window's top left at @p topLeft)
     * and at least 30 × 30.
     */
    static ImageWindowSize forPicture(const QSize &fullImage, bool albumFullScreen, const QSize &screen,
                                      const QPoint &topLeft, int toolbarHeight);
    friend bool operator==(const ImageWindowSize &, const ImageWindowSize &) = default;
};
