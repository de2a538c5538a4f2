// CCom42, the linear dimension with its dimension line the y axis (constant x); everything else is CCom41's.
#pragma once

#include "commands/Com41.h"

class CCom42 : public CCom41 {
public:
    CString GetComCaption() override;

protected:
    void SetSizeLinePosition(CSizeLine* d, CDPoint at) override;
};
