// Switching a device context between XOR (rubber band) and copy drawing.
#include "core/draw/DrawModes.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiDefs.h"

void XORmode(CDC* dc)
{
    if (dc != nullptr)
        dc->SetROP2(R2_XORPEN);
}

void PSETmode(CDC* dc)
{
    if (dc != nullptr)
        dc->SetROP2(R2_COPYPEN);
}
