// The DDE client of the anchor exchange: the names of one DDE service, its topic and its items, the
// start of the server program, one conversation on it and its execute, poke, request and advise
// transactions with plain text. A process-wide pointer names the client whose advise data the DDE
// callback receives.
#pragma once

#include "platform/base/String.h"
#include "platform/ipc/Dde.h"

class CDDEOperations;

// Copies text into a buffer of capacity bytes with its zero, cut to capacity - 1 bytes but never inside a
// double-byte character.
void CopyBounded(char* buffer, int capacity, const CString& text);

// The client the DDE callback serves; must be set before DDEinitiate.
void SetDDEdata(CDDEOperations* client);
CDDEOperations* GetDDEdata();

// The DDE callback of every client instance: takes advise data for the client set with SetDDEdata and
// answers other programs' transactions from its names (nothing before SetDDEdata).
HDDEDATA DDECallback(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                     ULONG_PTR data1, ULONG_PTR data2);

class CDDEOperations {
public:
    // Slot numbers of the names.
    enum {
        nameApplication = 100,
        nameWindowClass = 101,
        nameService = 102,
        nameTopic = 103,
        nameRequestItem = 104,
    };
    static const int nNames = 5;
    static const int nItems = 20;
    static const int nSlotBytes = 300;        // a name or item holds at most 299 bytes
    static const int nCommandLineBytes = 20;  // the program's command line holds at most 19 bytes
    // The caller's buffer of callDDErequest holds at least this many bytes: longer data is cut there.
    static const int nRequestBytes = 1024;
    static const int defTimeout = 2500;       // milliseconds

    CDDEOperations();
    // Copies share the DDE instance and conversation of the original.
    CDDEOperations(const CDDEOperations& other) = default;
    CDDEOperations& operator=(const CDDEOperations& other) = default;
    virtual ~CDDEOperations();

    // Slots 0 to 19 set an item name, 100 to 104 a name; other slots are ignored. Longer texts are cut
    // to 299 bytes (never inside a double-byte character).
    void SetDDEName(LONG slot, CString text);
    // A new instance connected to the service with the topic: 1; 0 (and no instance) otherwise.
    int DDEinitiate();
    void DDEterminate();
    // Starts the server program with the command line (cut to 19 bytes); a failed start is noticed only
    // by the following DDEinitiate calls.
    void DDEcreateProcess(CString program, CString commandLine);

    // 1 while the conversation opened by DDEinitiate stands: the server has not ended it (nor died).
    int IsConnected() const;

    int callDDEexecute(char* command);
    int callDDEpoke(LONG slot, char* text);
    int callDDEstartadvice(LONG slot, char* buffer);
    int GetAdviceFlag();
    // Pumps the thread's messages until advise data arrived, within the DDE library's advise wait limit.
    void callDDEwaitadvice();
    void callDDEgetadvice(CString& text);
    int callDDEstopadvice(LONG slot);
    // Requests the item's text with the time-out (negative: the object's) into buffer, which holds at
    // least nRequestBytes bytes; 1 when data came, 0 otherwise (buffer untouched).
    int callDDErequest(LONG slot, char* buffer, LONG timeout);

private:
    DWORD DDEinitClient();
    void DDEuninitClient(DWORD instance);
    // The item handle of a slot; false for a slot outside 0 to 19.
    bool ItemHandle(LONG slot, HSZ& handle) const;
    // A transaction of the conversation on the item in CF_TEXT; the text's bytes and its zero are sent.
    HDDEDATA ItemTransaction(LONG slot, const char* text, UINT type, DWORD timeout);

    friend HDDEDATA DDECallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR);

    char m_names[nNames][nSlotBytes];
    char m_items[nItems][nSlotBytes];
    HSZ m_nameHandles[nNames];
    HSZ m_itemHandles[nItems];
    int m_timeout;
    int m_ownInstance;
    DWORD m_instance;
    HCONV m_conversation;
    int m_conversationEnded = 0;   // the server ended the conversation
    int m_adviceFlag;
    CString m_adviceText;
};
