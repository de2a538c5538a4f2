// OdDbCircle: a full circle given by centre and radius.
#pragma once

#include "platform/dwg/OdDbEntity.h"
#include "platform/dwg/OdGePoint3d.h"

class OdDbCircle : public OdDbEntity {
public:
    static OdSmartPtr<OdDbCircle> createObject() { return new OdDbCircle; }
    const char* className() const override { return "OdDbCircle"; }

    // Setters (recorded); numbers must be finite (else OdError(eInvalidInput)).
    void setCenter(const OdGePoint3d& center);
    void setRadius(double radius);

    OdGePoint3d center() const { return m_center; }
    double radius() const { return m_radius; }

protected:
    OdDbCircle() = default;

private:
    OdGePoint3d m_center;
    double m_radius = 0.0;
};

typedef OdSmartPtr<OdDbCircle> OdDbCirclePtr;
