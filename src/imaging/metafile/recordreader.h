// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QPoint>
#include <QRectF>

#include <cstdint>
#include <cstring>

/**
 * Bounds-checked little-endian reader over one metafile record. Every read
 * past the end returns zero and marks the reader as failed, so record
 * handlers can read freely and check ok() once before acting.
 */
class RecordReader
{
public:
    RecordReader() = default;
    explicit RecordReader(QByteArrayView data) : m_data(data) {}

    bool ok() const { return m_ok; }
    qsizetype pos() const { return m_pos; }
    qsizetype size() const { return m_data.size(); }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    QByteArrayView data() const { return m_data; }

    void seek(qsizetype pos)
    {
        if (pos < 0 || pos > m_data.size()) { m_ok = false; return; }
        m_pos = pos;
    }
    void skip(qsizetype n) { seek(m_pos + n); }

    /** True when n more bytes are available; does not mark failure. */
    bool has(qint64 n) const { return n >= 0 && n <= remaining(); }

    quint8 u8() { return static_cast<quint8>(readLe<1>()); }
    quint16 u16() { return static_cast<quint16>(readLe<2>()); }
    qint16 i16() { return static_cast<qint16>(readLe<2>()); }
    quint32 u32() { return static_cast<quint32>(readLe<4>()); }
    qint32 i32() { return static_cast<qint32>(readLe<4>()); }
    float f32()
    {
        const quint32 bits = u32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    /** Returns a view of the next n bytes and moves past them; empty on failure. */
    QByteArrayView bytes(qint64 n)
    {
        if (!has(n)) { m_ok = false; return {}; }
        QByteArrayView v = m_data.sliced(m_pos, n);
        m_pos += n;
        return v;
    }

    /** A 16-bit point stored x then y. */
    QPoint point16() { const int x = i16(); return QPoint(x, i16()); }
    /** A 32-bit point stored x then y. */
    QPoint point32() { const int x = i32(); return QPoint(x, i32()); }
    /** A RECTL (left, top, right, bottom as 32-bit values) as edge coordinates, not normalised. */
    QRectF rectl()
    {
        const qreal l = i32(), t = i32(), r = i32(), b = i32();
        return QRectF(l, t, r - l, b - t);
    }

private:
    template <int N>
    quint64 readLe()
    {
        if (!has(N)) { m_ok = false; m_pos = m_data.size(); return 0; }
        quint64 v = 0;
        for (int i = 0; i < N; ++i)
            v |= quint64(static_cast<quint8>(m_data[m_pos + i])) << (8 * i);
        m_pos += N;
        return v;
    }

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    bool m_ok = true;
};
