// OdDbPolyline: adding and reading vertices.
#include "platform/dwg/OdDbPolyline.h"

#include "platform/dwg/DwgChecks.h"
#include "platform/dwg/DwgText.h"

void OdDbPolyline::addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge, double startWidth,
                               double endWidth, OdInt32 vertexIdentifier)
{
    Vertex vertex{OdGePoint2d(FiniteDwgValue(point.x), FiniteDwgValue(point.y)), FiniteDwgValue(bulge),
                  FiniteDwgValue(startWidth), FiniteDwgValue(endWidth), vertexIdentifier};
    size_t position = index < m_vertices.size() ? index : m_vertices.size();
    m_vertices.insert(m_vertices.begin() + (std::ptrdiff_t)position, vertex);
    if (recordingCalls())
        recordCall("addVertexAt", std::to_string(index) + ", " + FormatDwgPoint(point) + ", " +
                                      FormatDwgNumber(bulge) + ", " + FormatDwgNumber(startWidth) + ", " +
                                      FormatDwgNumber(endWidth) + ", " + std::to_string(vertexIdentifier));
}

const OdDbPolyline::Vertex& OdDbPolyline::vertexAt(unsigned int index) const
{
    if (index >= m_vertices.size())
        throw OdError(eInvalidIndex);
    return m_vertices[index];
}

void OdDbPolyline::getPointAt(unsigned int index, OdGePoint2d& point) const
{
    point = vertexAt(index).point;
}

double OdDbPolyline::getBulgeAt(unsigned int index) const
{
    return vertexAt(index).bulge;
}

void OdDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const
{
    const Vertex& vertex = vertexAt(index);
    startWidth = vertex.startWidth;
    endWidth = vertex.endWidth;
}

OdInt32 OdDbPolyline::getVertexIdentifierAt(unsigned int index) const
{
    return vertexAt(index).identifier;
}
