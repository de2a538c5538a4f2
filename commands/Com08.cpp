// The closed curve command: the shared curve input entering a closed spline.
#include "commands/Com08.h"

CCom08::CCom08() : CCurveCommand(true)
{
}

CString CCom08::GetComCaption()
{
    return "閉曲線";
}
