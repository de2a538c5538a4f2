// The open curve command: the shared curve input entering an open spline.
#include "commands/Com07.h"

CCom07::CCom07() : CCurveCommand(false)
{
}

CString CCom07::GetComCaption()
{
    return "開曲線";
}
