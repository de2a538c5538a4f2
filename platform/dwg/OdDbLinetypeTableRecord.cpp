// OdDbLinetypeTableRecord: reading the dash pattern.
#include "platform/dwg/OdDbLinetypeTableRecord.h"

#include <cmath>

// Reads the dash pattern by position or as a total length.
double OdDbLinetypeTableRecord::dashLengthAt(int index) const
{
    if (index < 0 || index >= numDashes())
        throw OdError(eInvalidIndex);
    return m_dashes[index];
}

double OdDbLinetypeTableRecord::patternLength() const
{
    double length = 0.0;
    for (double dash : m_dashes)
        length += std::fabs(dash);
    return length;
}
