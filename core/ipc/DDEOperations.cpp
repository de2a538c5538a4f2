// The DDE client: its names and handles, the instance and conversation, the transactions and the
// callback that takes advise data.
#include "core/ipc/DDEOperations.h"

#include "platform/ipc/KernelHandles.h"
#include "platform/ipc/Process.h"

#include <cstring>

namespace {

// Runs the client side of one DDE conversation. Texts are stored in numbered slots, turned into
// string handles when DDEinitiate makes the instance, and used by handle in the transactions, so a
// slot changed later takes effect only at the next DDEinitiate. Advise data comes the other way:
// the callback finds the client through the pointer below, stores the text and raises a flag,
// which callDDEwaitadvice waits for and callDDEgetadvice clears. DDEterminate gives up the
// conversation, the handles and the instance together.
CDDEOperations* g_client = nullptr;

} // namespace

void CopyBounded(char* buffer, int capacity, const CString& text)
{
    int length = 0;
    while (length < text.GetLength()) {
        // A lead byte with a byte behind it counts as two; one at the very end of the text counts
        // as one. With capacity 20, 18 single bytes followed by a double-byte character stop at
        // 18, because 18 + 2 is more than 19.
        const int step = IsDBCSLeadByte((BYTE)text[length]) && length + 1 < text.GetLength() ? 2 : 1;
        if (length + step > capacity - 1)
            break;
        length += step;
    }
    memcpy(buffer, text.GetString(), (size_t)length);
    buffer[length] = '\0';
}

void SetDDEdata(CDDEOperations* client)
{
    g_client = client;
}

CDDEOperations* GetDDEdata()
{
    return g_client;
}

CDDEOperations::CDDEOperations()
    : m_timeout(defTimeout), m_ownInstance(1), m_instance(0), m_conversation(nullptr), m_adviceFlag(0)
{
    memset(m_names, 0, sizeof m_names);
    memset(m_items, 0, sizeof m_items);
    memset(m_nameHandles, 0, sizeof m_nameHandles);
    memset(m_itemHandles, 0, sizeof m_itemHandles);
}

CDDEOperations::~CDDEOperations()
{
    if (m_ownInstance && m_instance)
        DDEuninitClient(m_instance);
}

void CDDEOperations::SetDDEName(LONG slot, CString text)
{
    // Items count from 0 and names from 100, so slot 103 is m_names[3].
    if (slot >= 0 && slot < nItems)
        CopyBounded(m_items[slot], nSlotBytes, text);
    else if (slot >= nameApplication && slot < nameApplication + nNames)
        CopyBounded(m_names[slot - nameApplication], nSlotBytes, text);
}

DWORD CDDEOperations::DDEinitClient()
{
    // Zero asks DdeInitialize for a new instance; another value would name an existing one to
    // initialise again.
    DWORD instance = 0;
    if (DdeInitialize(&instance, DDECallback, CBF_SKIP_REGISTRATIONS, 0) != DMLERR_NO_ERROR)
        return 0;
    // The loop runs over indexes 2 to 4, so the handles of nameApplication and nameWindowClass
    // stay null.
    for (int name = nameService; name <= nameRequestItem; ++name) {
        const int index = name - nameApplication;
        m_nameHandles[index] = DdeCreateStringHandle(instance, m_names[index], CP_WINANSI);
    }
    for (int item = 0; item < nItems; ++item)
        m_itemHandles[item] = m_items[item][0] ? DdeCreateStringHandle(instance, m_items[item], CP_WINANSI) : nullptr;
    return instance;
}

void CDDEOperations::DDEuninitClient(DWORD instance)
{
    if (instance == 0)
        return;
    // The handles belong to the instance and are freed before it ends; set to null, they cannot be
    // freed twice by a second call.
    for (HSZ& handle : m_nameHandles) {
        if (handle)
            DdeFreeStringHandle(instance, handle);
        handle = nullptr;
    }
    for (HSZ& handle : m_itemHandles) {
        if (handle)
            DdeFreeStringHandle(instance, handle);
        handle = nullptr;
    }
    DdeUninitialize(instance);
}

int CDDEOperations::DDEinitiate()
{
    if (m_ownInstance) {
        // A conversation still held is ended first, so that repeating the call never leaves one behind.
        DDEterminate();
        m_instance = DDEinitClient();
        if (m_instance == 0)
            return 0;
    }
    // Left set by an earlier conversation, this would make IsConnected answer 0 for the new one.
    m_conversationEnded = 0;
    m_conversation = DdeConnect(m_instance, m_nameHandles[nameService - nameApplication],
                                m_nameHandles[nameTopic - nameApplication], nullptr);
    if (!m_conversation) {
        // A failed connection gives its instance up again, so DDEinitiate can simply be repeated
        // until the server answers.
        if (m_ownInstance) {
            DDEuninitClient(m_instance);
            m_instance = 0;
        }
        return 0;
    }
    return 1;
}

void CDDEOperations::DDEterminate()
{
    if (!m_ownInstance)
        return;
    // Ending the instance also ends its conversations, so the conversation handle only has to be
    // forgotten.
    DDEuninitClient(m_instance);
    m_instance = 0;
    m_conversation = nullptr;
}

void CDDEOperations::DDEcreateProcess(CString program, CString commandLine)
{
    char line[nCommandLineBytes];
    CopyBounded(line, nCommandLineBytes, commandLine);
    STARTUPINFOA startup;
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (CreateProcessA(program, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        // Closing these handles does not end the started program; it is reached through DDE from
        // here on.
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
}

bool CDDEOperations::ItemHandle(LONG slot, HSZ& handle) const
{
    if (slot < 0 || slot >= nItems)
        return false;
    // True says only that the slot is in range: the handle is null for an empty item or before an
    // instance exists.
    handle = m_itemHandles[slot];
    return true;
}

HDDEDATA CDDEOperations::ItemTransaction(LONG slot, const char* text, UINT type, DWORD timeout)
{
    HSZ item = nullptr;
    if (!m_conversation || !ItemHandle(slot, item))
        return nullptr;
    // The zero is counted, so "ab" goes out as 3 bytes; requests and advise transactions pass no
    // text and size 0.
    const DWORD size = text ? (DWORD)strlen(text) + 1 : 0;
    DWORD result = 0;
    return DdeClientTransaction((BYTE*)text, size, m_conversation, item, CF_TEXT, type, timeout, &result);
}

int CDDEOperations::callDDEexecute(char* command)
{
    if (!m_conversation || !command)
        return 0;
    DWORD result = 0;
    // An execute has neither item nor format, hence null and 0 here instead of a call of
    // ItemTransaction.
    return DdeClientTransaction((BYTE*)command, (DWORD)strlen(command) + 1, m_conversation, nullptr, 0,
                                XTYP_EXECUTE, (DWORD)m_timeout, &result) != nullptr;
}

int CDDEOperations::callDDEpoke(LONG slot, char* text)
{
    if (!text)
        return 0;
    return ItemTransaction(slot, text, XTYP_POKE, (DWORD)m_timeout) != nullptr;
}

int CDDEOperations::callDDEstartadvice(LONG slot, char* buffer)
{
    // Cleared before the transaction: clearing it afterwards could lose data that arrived
    // meanwhile.
    m_adviceFlag = 0;
    return ItemTransaction(slot, nullptr, XTYP_ADVSTART, (DWORD)m_timeout) != nullptr;
}

int CDDEOperations::GetAdviceFlag()
{
    return m_adviceFlag;
}

void CDDEOperations::callDDEwaitadvice()
{
    DdeWaitForAdvise(m_instance, &m_adviceFlag);
}

void CDDEOperations::callDDEgetadvice(CString& text)
{
    // Without new data the caller's text stays as it was. Data is not queued: the callback
    // overwrites m_adviceText, so the latest text wins.
    if (!m_adviceFlag)
        return;
    text = m_adviceText;
    text.Trim();
    m_adviceFlag = 0;
    m_adviceText.Empty();
}

int CDDEOperations::callDDEstopadvice(LONG slot)
{
    return ItemTransaction(slot, nullptr, XTYP_ADVSTOP, (DWORD)m_timeout) != nullptr;
}

int CDDEOperations::callDDErequest(LONG slot, char* buffer, LONG timeout)
{
    if (!buffer)
        return 0;
    HDDEDATA data = ItemTransaction(slot, nullptr, XTYP_REQUEST, (DWORD)(timeout < 0 ? m_timeout : timeout));
    if (!data)
        return 0;
    // The copy ends at the data's own length and at the buffer's documented size.
    const DWORD copied = DdeGetData(data, (BYTE*)buffer, nRequestBytes - 1, 0);
    // At most 1023 bytes were copied, so the zero still fits into nRequestBytes.
    buffer[copied] = '\0';
    DdeFreeDataHandle(data);
    return 1;
}

// A disconnect by the server only sets the flag; m_conversation keeps its handle until
// DDEterminate.
int CDDEOperations::IsConnected() const { return m_conversation != nullptr && !m_conversationEnded; }

HDDEDATA DDECallback(UINT type, UINT, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    CDDEOperations* client = GetDDEdata();
    if (!client)
        return nullptr;
    const HSZ topic = client->m_nameHandles[CDDEOperations::nameTopic - CDDEOperations::nameApplication];
    const HSZ requestItem = client->m_nameHandles[CDDEOperations::nameRequestItem - CDDEOperations::nameApplication];
    const bool isTopic = DdeCmpStringHandles(hsz1, topic) == 0;
    const bool isRequestItem = DdeCmpStringHandles(hsz2, requestItem) == 0;
    switch (type) {
    // Neither topic nor item is compared here: the data of each advised item goes into the same
    // m_adviceText.
    case XTYP_ADVDATA: {
        // The text ends at its zero or at the end of the data, whichever comes first.
        DWORD size = 0;
        const BYTE* bytes = DdeAccessData(data, &size);
        const char* text = (const char*)bytes;
        const size_t length = text ? strnlen(text, size) : 0;
        client->m_adviceText = CString(text ? text : "", (int)length);
        if (bytes)
            DdeUnaccessData(data);
        // Raised after the text is stored, so a set flag means the text is there, even if empty.
        client->m_adviceFlag = 1;
        return (HDDEDATA)(uintptr_t)DDE_FACK;
    }
    case XTYP_CONNECT:
        return (HDDEDATA)(uintptr_t)(isTopic ? TRUE : FALSE);
    case XTYP_ADVSTART:
        return (HDDEDATA)(uintptr_t)(isTopic && isRequestItem ? TRUE : FALSE);
    case XTYP_EXECUTE:
        return (HDDEDATA)(uintptr_t)(isTopic ? DDE_FACK : 0);
    case XTYP_POKE:
        return (HDDEDATA)(uintptr_t)(isTopic && isRequestItem ? DDE_FACK : 0);
    case XTYP_DISCONNECT:
        // The null test keeps a missing handle from matching a client that has no conversation.
        if (conversation && conversation == client->m_conversation)
            client->m_conversationEnded = 1;
        return (HDDEDATA)(uintptr_t)1;
    case XTYP_ADVSTOP:
        return (HDDEDATA)(uintptr_t)1;
    default:
        return nullptr;
    }
}
