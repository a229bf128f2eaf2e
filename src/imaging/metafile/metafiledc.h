// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/metafile/metafileobjects.h"

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <optional>
#include <vector>

/** The drawing state a metafile changes record by record. */
struct MetafileDcState
{
    MetafilePen pen;
    MetafileBrush brush;
    MetafileFont font;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    bool bkOpaque = true;
    quint32 textAlign = 0;
    bool windingFill = false;
    int rop2 = 13;               // R2_COPYPEN
    bool clockwiseArcs = false;
    int mapMode = 1;             // MM_TEXT
    QPointF windowOrg;
    QSizeF windowExt{1, 1};
    QPointF viewportOrg;
    QSizeF viewportExt{1, 1};
    QTransform world;
    QPointF current;
    bool hasClip = false;
    QPainterPath clip;           // in output coordinates
};

/**
 * Device context of a metafile player: the current state, the save stack,
 * the object table and the mapping from logical to output coordinates.
 * Two mapping styles exist: a WMF maps its window straight onto the
 * target rectangle, an EMF maps through its map mode to the reference
 * device, which is then fitted onto the target.
 */
class MetafileDc
{
public:
    /** Largest object table and save stack a file may ask for. */
    static constexpr int MaxObjects = 65536;
    static constexpr int MaxSaveDepth = 1024;
    static constexpr int MaxClipElements = 20000;

    /** WMF mapping: \a window (logical) is shown in \a target. */
    void setWindowMapping(const QRectF &window, const QRectF &target);
    /** EMF mapping: \a deviceToOutput maps reference-device pixels to output; \a pxPerMm the device resolution. */
    void setDeviceMapping(const QTransform &deviceToOutput, const QSizeF &pxPerMm);

    MetafileDcState &state() { return m_state; }
    const MetafileDcState &state() const { return m_state; }

    /** Logical to output coordinates with the current state. */
    QTransform transform() const;
    /** Output pixels per logical unit along x and y (absolute values). */
    QSizeF scale() const;

    void save();
    /** GDI RestoreDC: negative is relative to the top, positive an absolute level. */
    void restore(int which);

    void setObjectTableSize(int size);
    /** WMF: stores \a object in the lowest free slot; false when the table is full. */
    bool addObject(const MetafileObject &object);
    /** EMF: stores \a object at \a index; false when out of range. */
    bool setObject(quint32 index, const MetafileObject &object);
    /** Makes the object at \a index (or a stock object for EMF indexes with the high bit) current. */
    void selectObject(quint32 index);
    void deleteObject(quint32 index);

    void intersectClip(const QPainterPath &logical);
    void excludeClip(const QPainterPath &logical);
    /** Combines \a logical with the clip by GDI region mode (RGN_AND 1 ... RGN_COPY 5). */
    void setClip(const QPainterPath &logical, int mode);
    /** Same with a path already in output coordinates (EMF regions are in device pixels). */
    void combineClip(const QPainterPath &output, int mode);
    /** Reference-device pixels to output; identity for window mapping. */
    QTransform deviceTransform() const { return m_windowMapping ? QTransform() : m_deviceToOutput; }
    void resetClip() { m_state.hasClip = false; m_state.clip = {}; }
    /** The output area clipping is measured against when nothing was clipped yet. */
    void setOutputArea(const QRectF &area) { m_outputArea = area; }

    /** Path bracket (EMF BeginPath/EndPath): while open, shapes add to it. */
    std::optional<QPainterPath> &path() { return m_path; }
    const QPainterPath &closedPath() const { return m_closedPath; }
    void setClosedPath(const QPainterPath &p) { m_closedPath = p; }

private:
    QTransform pageTransform() const;
    void selectStockObject(quint32 stock);

    MetafileDcState m_state;
    std::vector<MetafileDcState> m_saved;
    std::vector<MetafileObject> m_objects;
    bool m_windowMapping = true;
    QRectF m_target;
    QTransform m_deviceToOutput;
    QSizeF m_pxPerMm{3.78, 3.78};
    QRectF m_outputArea;
    std::optional<QPainterPath> m_path;
    QPainterPath m_closedPath;
};
