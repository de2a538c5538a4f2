// Waiting for the thread's next message with a limit: what long loops use between their tests, so that
// they neither spin nor miss what arrives (posted messages, the DDE library's data, timers, quit).
#pragma once

#include "platform/base/Types.h"

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define INFINITE 0xFFFFFFFFu
#define QS_ALLINPUT 0x04FFu

// Returns WAIT_OBJECT_0 + nCount as soon as a message waits in the calling thread's queue (it is not
// taken), WAIT_TIMEOUT when none came within dwMilliseconds of real time. Only a wait on the queue alone
// is supported: nCount must be 0 (WAIT_FAILED otherwise). A timer falls due by the layer's clock; with a
// manual clock (Time.h) the wait does not move it.
DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll, DWORD dwMilliseconds,
                                DWORD dwWakeMask);
