// Short transfer time-outs for the duration of one test whose server never answers in full, so that
// waiting them out costs little time. A server that answers ends the transfer when it does: its tests
// keep the program's own time-outs, which leave a busy machine all the time it needs.
#pragma once

#include "updatecheck/ServerQuery.h"

class ShortTimeouts {
public:
    ShortTimeouts(long connectMs, long totalMs) : m_saved(GetTransferTimeouts())
    {
        SetTransferTimeouts({connectMs, totalMs});
    }
    ~ShortTimeouts() { SetTransferTimeouts(m_saved); }
    ShortTimeouts(const ShortTimeouts&) = delete;
    ShortTimeouts& operator=(const ShortTimeouts&) = delete;

private:
    TransferTimeouts m_saved;
};
