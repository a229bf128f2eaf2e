// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegion>
#include <QSize>

#include <vector>

/**
 * The set of pixels of a control that one part of a shape covers, clipped to
 * the control. Writing outside the control is ignored.
 */
class ShapeMask
{
public:
    ShapeMask() = default;
    explicit ShapeMask(const QSize &size);

    QSize size() const { return m_size; }
    bool test(int x, int y) const;
    bool isEmpty() const;

    void set(int x, int y);
    void clear(int x, int y);
    /** Columns [x0, x1) of row @p y. */
    void fillSpan(int y, int x0, int x1);
    /** Columns [left, right) of rows [top, bottom). */
    void fillRect(int left, int top, int right, int bottom);
    void unite(const ShapeMask &other);
    void subtract(const ShapeMask &other);

    /** Calls @p f (y, x0, x1) for every run [x0, x1) of set pixels, top to bottom. */
    template<typename F>
    void forEachSpan(F &&f) const
    {
        const int w = m_size.width();
        for (int y = 0; y < m_size.height(); ++y) {
            const unsigned char *row = m_bits.data() + static_cast<size_t>(y) * w;
            int x = 0;
            while (x < w) {
                while (x < w && !row[x])
                    ++x;
                const int start = x;
                while (x < w && row[x])
                    ++x;
                if (start < x)
                    f(y, start, x);
            }
        }
    }

    QRegion toRegion() const;

private:
    QSize m_size;
    std::vector<unsigned char> m_bits;
};
