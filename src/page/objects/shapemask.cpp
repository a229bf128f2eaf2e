// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/shapemask.h"

#include <algorithm>
#include <cstring>

// A size that is not valid becomes 0×0, so the mask holds no pixels and every write is ignored.
// The mask stores one byte per pixel, row by row.
ShapeMask::ShapeMask(const QSize &size)
    : m_size(size.isValid() ? size : QSize(0, 0)),
      m_bits(static_cast<size_t>(m_size.width()) * m_size.height(), 0)
{
}

bool ShapeMask::test(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_size.width() || y >= m_size.height())
        return false;
    return m_bits[static_cast<size_t>(y) * m_size.width() + x] != 0;
}

bool ShapeMask::isEmpty() const
{
    // This scans every byte, so it costs width × height each call.
    return std::none_of(m_bits.begin(), m_bits.end(), [](unsigned char b) { return b != 0; });
}

void ShapeMask::set(int x, int y)
{
    if (x >= 0 && y >= 0 && x < m_size.width() && y < m_size.height())
        m_bits[static_cast<size_t>(y) * m_size.width() + x] = 1;
}

void ShapeMask::clear(int x, int y)
{
    if (x >= 0 && y >= 0 && x < m_size.width() && y < m_size.height())
        m_bits[static_cast<size_t>(y) * m_size.width() + x] = 0;
}

void ShapeMask::fillSpan(int y, int x0, int x1)
{
    if (y < 0 || y >= m_size.height())
        return;
    // Clamps the span to [0, width): on a row 10 wide, fillSpan(2, -5, 3) sets columns 0 to 2, and
    // a span wholly outside sets nothing.
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_size.width());
    if (x0 < x1)
        std::memset(m_bits.data() + static_cast<size_t>(y) * m_size.width() + x0, 1, static_cast<size_t>(x1 - x0));
}

void ShapeMask::fillRect(int left, int top, int right, int bottom)
{
    for (int y = std::max(top, 0); y < std::min(bottom, m_size.height()); ++y)
        fillSpan(y, left, right);
}

void ShapeMask::unite(const ShapeMask &other)
{
    // A mask of another size leaves this one unchanged.
    if (other.m_size != m_size)
        return;
    for (size_t i = 0; i < m_bits.size(); ++i)
        m_bits[i] |= other.m_bits[i];
}

void ShapeMask::subtract(const ShapeMask &other)
{
    if (other.m_size != m_size)
        return;
    for (size_t i = 0; i < m_bits.size(); ++i)
        m_bits[i] &= static_cast<unsigned char>(!other.m_bits[i]);
}

QRegion ShapeMask::toRegion() const
{
    std::vector<QRect> rects;
    // Each run becomes one rectangle one pixel high, so a filled rectangle 3 rows tall gives 3
    // rectangles.
    forEachSpan([&rects](int y, int x0, int x1) { rects.emplace_back(x0, y, x1 - x0, 1); });
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}
