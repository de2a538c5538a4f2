// OdDbPolyline: a lightweight polyline: vertices of the plane, each with a bulge (the tangent of a
// quarter of the included angle of the arc to the next vertex; 0 for a straight segment) and start
// and end widths (negative: none of its own).
#pragma once

#include "platform/dwg/OdDbEntity.h"
#include "platform/dwg/OdGePoint2d.h"

#include <vector>

class OdDbPolyline : public OdDbEntity {
public:
    static OdSmartPtr<OdDbPolyline> createObject() { return new OdDbPolyline; }
    const char* className() const override { return "OdDbPolyline"; }

    // Inserts a vertex before the vertex index; an index at or past the end appends (recorded).
    // Numbers must be finite (else OdError(eInvalidInput)).
    void addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge = 0.0, double startWidth = -1.0,
                     double endWidth = -1.0, OdInt32 vertexIdentifier = 0);

    // Room for count vertices in all, so that adding them one by one does not move the ones added
    // before (not recorded: it changes nothing the polyline holds).
    void reserveVertices(unsigned int count);

    unsigned int numVerts() const { return (unsigned int)m_points.size(); }
    // Readers of one vertex; an index past the end throws OdError(eInvalidIndex).
    void getPointAt(unsigned int index, OdGePoint2d& point) const;
    double getBulgeAt(unsigned int index) const;
    void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    OdInt32 getVertexIdentifierAt(unsigned int index) const;

protected:
    OdDbPolyline() = default;

private:
    // The writers walk the vertices without a lookup for each.
    friend class DxfEntitySection;
    friend class DxfEntityWriter;

    // What a vertex holds besides its point. Most polylines (every outline the entities write) have
    // only the defaults: their vertices are then points side by side and nothing else.
    struct Extras {
        double bulge = 0.0;
        double startWidth = -1.0;
        double endWidth = -1.0;
        OdInt32 identifier = 0;
    };
    static bool isDefault(const Extras& extras);
    void checkIndex(unsigned int index) const;
    const Extras& extrasAt(unsigned int index) const;

    std::vector<OdGePoint2d> m_points;
    std::vector<Extras> m_extras;      // empty while every vertex has the defaults, else one per vertex
};

typedef OdSmartPtr<OdDbPolyline> OdDbPolylinePtr;
