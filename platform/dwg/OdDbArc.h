// OdDbArc: a circular arc given by centre, radius and start and end angles (radians, counter-clockwise
// from the x axis; the arc runs counter-clockwise from the start to the end angle).
#pragma once

#include "platform/dwg/OdDbEntity.h"
#include "platform/dwg/OdGePoint3d.h"

class OdDbArc : public OdDbEntity {
public:
    static OdSmartPtr<OdDbArc> createObject() { return new OdDbArc; }
    const char* className() const override { return "OdDbArc"; }

    // Setters (recorded); numbers must be finite (else OdError(eInvalidInput)).
    void setCenter(const OdGePoint3d& center);
    void setRadius(double radius);
    void setStartAngle(double angle);
    void setEndAngle(double angle);

    OdGePoint3d center() const { return m_center; }
    double radius() const { return m_radius; }
    double startAngle() const { return m_startAngle; }
    double endAngle() const { return m_endAngle; }

protected:
    OdDbArc() = default;

private:
    OdGePoint3d m_center;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
};

typedef OdSmartPtr<OdDbArc> OdDbArcPtr;
