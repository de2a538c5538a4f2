// OdDbCircle: centre and radius.
#include "platform/dwg/OdDbCircle.h"

#include "platform/dwg/DwgChecks.h"
#include "platform/dwg/DwgText.h"

// Centre and radius are checked by FiniteDwgValue before they are stored, and the call is recorded
// afterwards, so a rejected number changes nothing and leaves no call.
void OdDbCircle::setCenter(const OdGePoint3d& center)
{
    m_center = OdGePoint3d(FiniteDwgValue(center.x), FiniteDwgValue(center.y), FiniteDwgValue(center.z));
    if (recordingCalls())
        recordCall("setCenter", FormatDwgPoint(center));
}

void OdDbCircle::setRadius(double radius)
{
    m_radius = FiniteDwgValue(radius);
    if (recordingCalls())
        recordCall("setRadius", FormatDwgNumber(radius));
}
