// OdDbPolyline: adding and reading vertices.
#include "platform/dwg/OdDbPolyline.h"

#include "platform/dwg/DwgChecks.h"
#include "platform/dwg/DwgText.h"

#include <bit>
#include <cstdint>

// Keeps the vertices in two parallel vectors, the points and their extras, where the second stays
// empty until a vertex differs from the defaults. Adding fills the extras in when they are first
// needed, and from then on both vectors grow together at the same position. The readers check the
// index against the points and take shared defaults while there are no extras.
bool OdDbPolyline::isDefault(const Extras& extras)
{
    // Bit for bit: a bulge of -0.0 is kept as it was given.
    const Extras defaults;
    return std::bit_cast<std::uint64_t>(extras.bulge) == std::bit_cast<std::uint64_t>(defaults.bulge) &&
           std::bit_cast<std::uint64_t>(extras.startWidth) == std::bit_cast<std::uint64_t>(defaults.startWidth) &&
           std::bit_cast<std::uint64_t>(extras.endWidth) == std::bit_cast<std::uint64_t>(defaults.endWidth) &&
           extras.identifier == defaults.identifier;
}

void OdDbPolyline::addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge, double startWidth,
                               double endWidth, OdInt32 vertexIdentifier)
{
    // Every number is checked before either vector changes, so a non-finite value throws and
    // leaves the polyline as it was.
    const OdGePoint2d checkedPoint(FiniteDwgValue(point.x), FiniteDwgValue(point.y));
    const Extras extras{FiniteDwgValue(bulge), FiniteDwgValue(startWidth), FiniteDwgValue(endWidth), vertexIdentifier};
    const bool keepExtras = !m_extras.empty() || !isDefault(extras);
    // The first vertex with its own values gives the earlier ones default extras. With three plain
    // vertices and a new bulge of 0.5, three defaults are made here, and the inserts below bring
    // both vectors to four.
    if (keepExtras && m_extras.empty())
        m_extras.resize(m_points.size());
    // An index past the end is clamped: 10 in a polyline of three vertices gives position 3, which
    // appends.
    const size_t position = index < m_points.size() ? index : m_points.size();
    m_points.insert(m_points.begin() + (std::ptrdiff_t)position, checkedPoint);
    if (keepExtras)
        m_extras.insert(m_extras.begin() + (std::ptrdiff_t)position, extras);
    // The index is recorded as the caller gave it, not as clamped. The text is built only while
    // calls are being recorded.
    if (recordingCalls())
        recordCall("addVertexAt", std::to_string(index) + ", " + FormatDwgPoint(point) + ", " +
                                      FormatDwgNumber(bulge) + ", " + FormatDwgNumber(startWidth) + ", " +
                                      FormatDwgNumber(endWidth) + ", " + std::to_string(vertexIdentifier));
}

void OdDbPolyline::reserveVertices(unsigned int count)
{
    m_points.reserve(count);
    // Empty extras stay without storage, since a polyline of plain vertices never needs them.
    if (!m_extras.empty())
        m_extras.reserve(count);
}

void OdDbPolyline::checkIndex(unsigned int index) const
{
    if (index >= m_points.size())
        throw OdError(eInvalidIndex);
}

const OdDbPolyline::Extras& OdDbPolyline::extrasAt(unsigned int index) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const Extras kDefaults;
    // Checked before the choice below, so a bad index throws even when the shared defaults would
    // have been returned.
    checkIndex(index);
    return m_extras.empty() ? kDefaults : m_extras[index];
}

void OdDbPolyline::getPointAt(unsigned int index, OdGePoint2d& point) const
{
    checkIndex(index);
    point = m_points[index];
}

double OdDbPolyline::getBulgeAt(unsigned int index) const
{
    return extrasAt(index).bulge;
}

void OdDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const
{
    const Extras& extras = extrasAt(index);
    startWidth = extras.startWidth;
    endWidth = extras.endWidth;
}

OdInt32 OdDbPolyline::getVertexIdentifierAt(unsigned int index) const
{
    return extrasAt(index).identifier;
}
