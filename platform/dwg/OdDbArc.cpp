// OdDbArc: centre, radius and angles.
#include "platform/dwg/OdDbArc.h"

#include "platform/dwg/DwgChecks.h"
#include "platform/dwg/DwgText.h"

// Each setter passes its numbers through FiniteDwgValue before storing them, so a rejected value
// leaves the member unchanged and unrecorded. The call is reported last, and its arguments are
// formatted only when recordingCalls() is true, as it also is before the arc joins a database.
void OdDbArc::setCenter(const OdGePoint3d& center)
{
    m_center = OdGePoint3d(FiniteDwgValue(center.x), FiniteDwgValue(center.y), FiniteDwgValue(center.z));
    if (recordingCalls())
        recordCall("setCenter", FormatDwgPoint(center));
}

void OdDbArc::setRadius(double radius)
{
    m_radius = FiniteDwgValue(radius);
    if (recordingCalls())
        recordCall("setRadius", FormatDwgNumber(radius));
}

void OdDbArc::setStartAngle(double angle)
{
    m_startAngle = FiniteDwgValue(angle);
    if (recordingCalls())
        recordCall("setStartAngle", FormatDwgNumber(angle));
}

void OdDbArc::setEndAngle(double angle)
{
    m_endAngle = FiniteDwgValue(angle);
    if (recordingCalls())
        recordCall("setEndAngle", FormatDwgNumber(angle));
}
