// The DDE management library of the platform: instances with their callback, string handles, data
// handles, client conversations with synchronous transactions (execute, poke, request, advise start and
// stop) and a small server side (registering a service, answering transactions, sending advise data).
//
// Conversations cross processes. A server registers its service with DdeNameService: the service
// listens on a Unix-domain socket named after it in the runtime folder (RuntimeFolder.h). A client
// connects to that socket with DdeConnect and the two sides exchange the frames of DdeFrame.h; data
// travels as plain bytes in the clipboard format given (CF_TEXT for text).
//
// Callbacks run on the thread that made the instance, when that thread takes and dispatches its window
// messages (GetMessage / PeekMessage and DispatchMessage, or DdeWaitForAdvise): a hidden window of the
// instance receives word of every frame that arrived (advise data, a client's transaction, an ended
// conversation) and calls the callback there. Only a transaction's own wait for its reply happens inside
// DdeClientTransaction, without dispatching.
#pragma once

#include "platform/base/Types.h"

struct HCONV__;
typedef HCONV__* HCONV;
struct HSZ__;
typedef HSZ__* HSZ;
struct HDDEDATA__;
typedef HDDEDATA__* HDDEDATA;
typedef uintptr_t ULONG_PTR;

typedef HDDEDATA (*PFNCALLBACK)(UINT uType, UINT uFmt, HCONV hconv, HSZ hsz1, HSZ hsz2, HDDEDATA hdata,
                                ULONG_PTR dwData1, ULONG_PTR dwData2);

// Clipboard format of plain text.
#ifndef CF_TEXT
#define CF_TEXT 1
#endif

// Code pages of string handles.
#define CP_WINANSI 1004
#define CP_WINUNICODE 1200

// Transaction classes and types.
#define XCLASS_BOOL 0x1000
#define XCLASS_DATA 0x2000
#define XCLASS_FLAGS 0x4000
#define XCLASS_NOTIFICATION 0x8000
#define XTYPF_NOBLOCK 0x0002
#define XTYPF_NODATA 0x0004
#define XTYPF_ACKREQ 0x0008
#define XTYP_ERROR (0x0000 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_ADVDATA (0x0010 | XCLASS_FLAGS)
#define XTYP_ADVREQ (0x0020 | XCLASS_DATA | XTYPF_NOBLOCK)
#define XTYP_ADVSTART (0x0030 | XCLASS_BOOL)
#define XTYP_ADVSTOP (0x0040 | XCLASS_NOTIFICATION)
#define XTYP_EXECUTE (0x0050 | XCLASS_FLAGS)
#define XTYP_CONNECT (0x0060 | XCLASS_BOOL | XTYPF_NOBLOCK)
#define XTYP_CONNECT_CONFIRM (0x0070 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_XACT_COMPLETE (0x0080 | XCLASS_NOTIFICATION)
#define XTYP_POKE (0x0090 | XCLASS_FLAGS)
#define XTYP_REGISTER (0x00A0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_REQUEST (0x00B0 | XCLASS_DATA)
#define XTYP_DISCONNECT (0x00C0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_UNREGISTER (0x00D0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_WILDCONNECT (0x00E0 | XCLASS_DATA | XTYPF_NOBLOCK)

// Answers of the flags class.
#define DDE_FACK 0x8000
#define DDE_FBUSY 0x4000
#define DDE_FNOTPROCESSED 0x0000

// DdeInitialize flags.
#define APPCLASS_STANDARD 0x00000000
#define APPCMD_CLIENTONLY 0x00000010
#define CBF_SKIP_REGISTRATIONS 0x00080000
#define CBF_SKIP_UNREGISTRATIONS 0x00100000

// DdeNameService commands.
#define DNS_REGISTER 0x0001
#define DNS_UNREGISTER 0x0002

// DdeCreateDataHandle: the application, not the library, frees the handle.
#define HDATA_APPOWNED 0x0001

// A transaction time-out asking for an asynchronous transaction, which this library does not offer.
#define TIMEOUT_ASYNC 0xFFFFFFFF

// Errors reported by DdeGetLastError.
#define DMLERR_NO_ERROR 0
#define DMLERR_ADVACKTIMEOUT 0x4000
#define DMLERR_BUSY 0x4001
#define DMLERR_DATAACKTIMEOUT 0x4002
#define DMLERR_DLL_NOT_INITIALIZED 0x4003
#define DMLERR_DLL_USAGE 0x4004
#define DMLERR_EXECACKTIMEOUT 0x4005
#define DMLERR_INVALIDPARAMETER 0x4006
#define DMLERR_LOW_MEMORY 0x4007
#define DMLERR_MEMORY_ERROR 0x4008
#define DMLERR_NOTPROCESSED 0x4009
#define DMLERR_NO_CONV_ESTABLISHED 0x400A
#define DMLERR_POKEACKTIMEOUT 0x400B
#define DMLERR_POSTMSG_FAILED 0x400C
#define DMLERR_REENTRANCY 0x400D
#define DMLERR_SERVER_DIED 0x400E
#define DMLERR_SYS_ERROR 0x400F
#define DMLERR_UNADVACKTIMEOUT 0x4010
#define DMLERR_UNFOUND_QUEUE_ID 0x4011

// How long DdeConnect waits for the server to accept the conversation, in milliseconds.
#define DDE_CONNECT_TIMEOUT_DEFAULT 5000
// How long DdeWaitForAdvise pumps messages for advise data at most, in milliseconds (ten minutes: the
// peer may ask its user before it answers).
#define DDE_ADVISE_WAIT_DEFAULT 600000

// ---- Instances ---------------------------------------------------------------------------------------
// Makes an instance (*pidInst must be 0) whose callback receives the transactions; DMLERR_NO_ERROR and
// the instance id in *pidInst, or an error. The calling thread must take its messages for callbacks.
UINT DdeInitialize(DWORD* pidInst, PFNCALLBACK pfnCallback, DWORD afCmd, DWORD ulRes);
// Ends the instance: its conversations, its services and the string and data handles it made. Not from
// inside the instance's own callback (end the message loop there, and the instance after it).
BOOL DdeUninitialize(DWORD idInst);
// The last error of the instance, which is then cleared.
UINT DdeGetLastError(DWORD idInst);

// ---- String handles ----------------------------------------------------------------------------------
// One handle per text in the process, compared without regard to ASCII case; every create counts, every
// free uncounts. Texts of 1 to 255 bytes in CP_WINANSI (Shift-JIS bytes); null for others.
HSZ DdeCreateStringHandle(DWORD idInst, LPCSTR psz, int iCodePage);
BOOL DdeFreeStringHandle(DWORD idInst, HSZ hsz);
BOOL DdeKeepStringHandle(DWORD idInst, HSZ hsz);
// Copies the text into psz (at most cchMax - 1 bytes and a zero) and returns the bytes copied; with a null
// psz returns the text's length. 0 for an unknown handle.
DWORD DdeQueryString(DWORD idInst, HSZ hsz, LPSTR psz, DWORD cchMax, int iCodePage);
// 0 when equal, -1 or 1 otherwise (a null handle is below every other).
int DdeCmpStringHandles(HSZ hsz1, HSZ hsz2);

// ---- Data handles ------------------------------------------------------------------------------------
// A data handle with cb bytes of pSrc placed at offset cbOff (null pSrc: zeros). Handles given to a
// callback belong to the library; those a request returns belong to the caller, who frees them.
HDDEDATA DdeCreateDataHandle(DWORD idInst, BYTE* pSrc, DWORD cb, DWORD cbOff, HSZ hszItem, UINT wFmt, UINT afCmd);
// Copies at most cbMax bytes from offset cbOff into pDst; returns the bytes copied, or with a null pDst
// the size of the data. 0 for an unknown handle.
DWORD DdeGetData(HDDEDATA hData, BYTE* pDst, DWORD cbMax, DWORD cbOff);
// The data's bytes and (when pcbDataSize is not null) their number; null for an unknown handle.
BYTE* DdeAccessData(HDDEDATA hData, DWORD* pcbDataSize);
BOOL DdeUnaccessData(HDDEDATA hData);
BOOL DdeFreeDataHandle(HDDEDATA hData);

// ---- Client ------------------------------------------------------------------------------------------
// Connects to the service with the topic; null when no server of that service runs, it refuses the
// topic or does not answer within the connect time-out (DdeGetLastError: DMLERR_NO_CONV_ESTABLISHED).
// pCC must be null.
HCONV DdeConnect(DWORD idInst, HSZ hszService, HSZ hszTopic, void* pCC);
BOOL DdeDisconnect(HCONV hConv);
// A synchronous transaction: XTYP_EXECUTE (data, no item), XTYP_POKE (item, data), XTYP_REQUEST (item),
// XTYP_ADVSTART and XTYP_ADVSTOP (item). cbData (DWORD)-1 passes a data handle in pData, which the library
// frees unless it is application-owned. Waits for the reply up to dwTimeout milliseconds. Returns the
// data handle of a request (the caller frees it), TRUE for the others when acknowledged, null on
// refusal, time-out or failure (DdeGetLastError tells which). *pdwResult gets DDE_FACK when acknowledged.
HDDEDATA DdeClientTransaction(BYTE* pData, DWORD cbData, HCONV hConv, HSZ hszItem, UINT wFmt, UINT wType,
                              DWORD dwTimeout, DWORD* pdwResult);

// ---- Server ------------------------------------------------------------------------------------------
// DNS_REGISTER: the instance serves the service hsz1 (a socket of that name); DNS_UNREGISTER ends it.
// Non-null on success. A service that another live process serves is refused.
HDDEDATA DdeNameService(DWORD idInst, HSZ hsz1, HSZ hsz2, UINT afCmd);
// Sends advise data on the item to every client of the topic with an advise loop on it: the callback is
// asked for the data with XTYP_ADVREQ.
BOOL DdePostAdvise(DWORD idInst, HSZ hszTopic, HSZ hszItem);

// ---- Waiting -----------------------------------------------------------------------------------------
// Takes, translates and dispatches the thread's messages until *adviceFlag is not 0, the advise wait limit
// passes, the instance has no conversation left standing, or WM_QUIT arrives (which is posted again for
// the caller's loop). TRUE when the flag was set.
BOOL DdeWaitForAdvise(DWORD idInst, const int* adviceFlag);

// The limits above, in milliseconds; tests lower them. 0 restores the default.
void DdeSetConnectTimeout(DWORD milliseconds);
DWORD DdeGetConnectTimeout();
void DdeSetAdviseWaitLimit(DWORD milliseconds);
DWORD DdeGetAdviseWaitLimit();
