// The version query: asks the update server over HTTP and reads its JSON answer back from the answer
// file beside the program, through the descriptor that made the file (a symbolic link standing under the
// file's name is replaced, never followed).
#pragma once

#include "updatecheck/UpdateInfo.h"

// Time-outs of the transfer in milliseconds (connect, whole transfer).
struct TransferTimeouts {
    long connectMs;
    long totalMs;
};
// The time-outs the next queries use; the defaults come from ReviskoConfig.h.
TransferTimeouts GetTransferTimeouts();
void SetTransferTimeouts(const TransferTimeouts& timeouts);

// Asks url + "&sky=" + userId (the user id percent-encoded) with basic authentication and fills
// msg, ver, url and updateType from the answer. A failed transfer, or an answer file that cannot be
// made, counts as an empty answer. False only when the answer written cannot be read back.
bool QueryServer(UpdateInfo& server, const CStringW& url, const CStringW& user, const CStringW& password,
                 const CStringW& userId);
