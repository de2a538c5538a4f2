// Short transfer time-outs for the duration of one test, so that a dead server costs little time.
#pragma once

#include "updatecheck/ServerQuery.h"

class ShortTimeouts {
public:
    explicit ShortTimeouts(long connectMs = 2000, long totalMs = 2000) : m_saved(GetTransferTimeouts())
    {
        SetTransferTimeouts({connectMs, totalMs});
    }
    ~ShortTimeouts() { SetTransferTimeouts(m_saved); }
    ShortTimeouts(const ShortTimeouts&) = delete;
    ShortTimeouts& operator=(const ShortTimeouts&) = delete;

private:
    TransferTimeouts m_saved;
};
