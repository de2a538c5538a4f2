// OdDbArc: centre, radius and angles.
#include "platform/dwg/OdDbArc.h"

#include "platform/dwg/DwgChecks.h"
#include "platform/dwg/DwgText.h"

void OdDbArc::setCenter(const OdGePoint3d& center)
{
    m_center = OdGePoint3d(FiniteDwgValue(center.x), FiniteDwgValue(center.y), FiniteDwgValue(center.z));
    recordCall("setCenter", FormatDwgPoint(center));
}

void OdDbArc::setRadius(double radius)
{
    m_radius = FiniteDwgValue(radius);
    recordCall("setRadius", FormatDwgNumber(radius));
}

void OdDbArc::setStartAngle(double angle)
{
    m_startAngle = FiniteDwgValue(angle);
    recordCall("setStartAngle", FormatDwgNumber(angle));
}

void OdDbArc::setEndAngle(double angle)
{
    m_endAngle = FiniteDwgValue(angle);
    recordCall("setEndAngle", FormatDwgNumber(angle));
}
