// CCom43, the linear dimension with its dimension line parallel to the two measured points; everything else is CCom41's.
#pragma once

#include "commands/Com41.h"

class CCom43 : public CCom41 {
public:
    CString GetComCaption() override;

protected:
    void SetSizeLinePosition(CSizeLine* d, CDPoint at) override;
};
