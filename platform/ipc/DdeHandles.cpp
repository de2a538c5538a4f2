// String and data handles of the DDE library: one process-wide table of each, counted per instance so
// that ending an instance frees what it made.
#include "platform/ipc/DdeInternal.h"

#include "platform/base/String.h"

#include <cstring>

using namespace dde_detail;

namespace {

// Hands out numbers as string and data handles and looks them up again, so a number that is not in
// the tables is refused rather than followed. Names are shared: texts that fold alike get one
// number with a total count, while an instance's own map records how many of those counts it
// holds. Data blocks are not shared; each belongs to one instance until it is freed or the
// instance ends. The tables are read and changed under TableLock, which is recursive, so the
// exported functions can hold it while calling the helpers.
struct NameEntry {
    std::string text;    // as first created
    int count = 0;
};

struct DataEntry {
    DWORD instance = 0;
    std::string bytes;
    UINT format = 0;
    bool appOwned = false;
};

// The two name maps mirror each other, number to entry and folded text to number, and must be
// changed together under one hold of the lock.
struct HandleTables {
    std::map<uintptr_t, NameEntry> names;
    std::map<std::string, uintptr_t> nameByFolded;
    uintptr_t nextName = 0xC000;
    std::map<uintptr_t, DataEntry> data;
    uintptr_t nextData = 0x10;
};

HandleTables& Tables()
{
    static HandleTables* tables = new HandleTables;
    return *tables;
}

} // namespace

namespace dde_detail {

// Two names are the same name when their folded texts are equal: "Sheet1" and "SHEET1" both fold
// to "sheet1".
std::string FoldName(const std::string& text)
{
    // ASCII letters fold to lower case; the second byte of a double-byte character stays as it is.
    std::string folded = text;
    for (size_t i = 0; i < folded.size(); ++i) {
        const BYTE byte = (BYTE)folded[i];
        if (IsDBCSLeadByte(byte)) {
            // The trail byte can have the value of an ASCII capital, so folding it would turn the
            // character into another one. A lead byte at the very end just ends the loop.
            ++i;
        } else if (byte >= 'A' && byte <= 'Z') {
            folded[i] = (char)(byte - 'A' + 'a');
        }
    }
    return folded;
}

// Each successful call adds one count that a ReleaseName must give back. An empty or overlong text
// yields null and adds nothing.
HSZ AcquireName(const std::string& text)
{
    if (text.empty() || text.size() > kDdeMaxName)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    HandleTables& tables = Tables();
    const std::string folded = FoldName(text);
    auto found = tables.nameByFolded.find(folded);
    uintptr_t id;
    if (found != tables.nameByFolded.end()) {
        id = found->second;
    } else {
        // Numbers only go up: the first name gets 0xC000, the next new one 0xC001, and a name that
        // was dropped and comes back gets a fresh number.
        id = tables.nextName++;
        tables.nameByFolded[folded] = id;
        tables.names[id].text = text;
    }
    ++tables.names[id].count;
    return (HSZ)id;
}

void ReleaseName(HSZ hsz)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    HandleTables& tables = Tables();
    auto it = tables.names.find((uintptr_t)hsz);
    if (it == tables.names.end())
        return;
    if (--it->second.count <= 0) {
        // Folding the stored text gives the same key AcquireName entered, whatever case later
        // callers used. This must come before the entry, and its text, is erased.
        tables.nameByFolded.erase(FoldName(it->second.text));
        tables.names.erase(it);
    }
}

bool NameText(HSZ hsz, std::string& text)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    HandleTables& tables = Tables();
    auto it = tables.names.find((uintptr_t)hsz);
    if (it == tables.names.end())
        return false;
    text = it->second.text;
    return true;
}

// Gives back every count the instance still holds, so a name also held by another instance or by a
// running callback survives.
void ReleaseInstanceNames(Instance& instance)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    for (auto& [hsz, count] : instance.strings) {
        for (int i = 0; i < count; ++i)
            ReleaseName(hsz);
    }
    instance.strings.clear();
}

HDDEDATA NewData(DWORD instance, std::string bytes, UINT format, bool appOwned)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    HandleTables& tables = Tables();
    const uintptr_t id = tables.nextData;
    // Handles run 0x10, 0x14, 0x18 and are not reused after a free, so an old handle does not
    // reach a newer block.
    tables.nextData += 4;
    DataEntry& entry = tables.data[id];
    entry.instance = instance;
    entry.bytes = std::move(bytes);
    entry.format = format;
    entry.appOwned = appOwned;
    return (HDDEDATA)id;
}

// Copies the block out, so the caller can go on using the bytes after the lock is gone and the
// handle is freed.
bool DataOf(HDDEDATA hData, std::string& bytes, UINT& format, bool& appOwned)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    HandleTables& tables = Tables();
    auto it = tables.data.find((uintptr_t)hData);
    if (it == tables.data.end())
        return false;
    bytes = it->second.bytes;
    format = it->second.format;
    appOwned = it->second.appOwned;
    return true;
}

void FreeInstanceData(DWORD instance)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    HandleTables& tables = Tables();
    for (auto it = tables.data.begin(); it != tables.data.end();) {
        if (it->second.instance == instance)
            it = tables.data.erase(it);
        else
            ++it;
    }
}

}  // namespace dde_detail

HSZ DdeCreateStringHandle(DWORD idInst, LPCSTR psz, int iCodePage)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    Instance* instance = FindInstance(idInst);
    if (!instance)
        return nullptr;
    const size_t length = psz ? strlen(psz) : 0;
    if ((iCodePage != CP_WINANSI && iCodePage != 0) || length == 0 || length > kDdeMaxName) {
        instance->lastError = DMLERR_INVALIDPARAMETER;
        return nullptr;
    }
    HSZ hsz = AcquireName(std::string(psz, length));
    // The count is kept twice, in the shared table by AcquireName and here for the instance.
    // DdeFreeStringHandle and ReleaseInstanceNames rely on the two agreeing.
    ++instance->strings[hsz];
    return hsz;
}

BOOL DdeFreeStringHandle(DWORD idInst, HSZ hsz)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    Instance* instance = FindInstance(idInst);
    if (!instance)
        return FALSE;
    // An instance can free only counts it holds itself; otherwise it could drop a name that
    // another instance still uses.
    auto it = instance->strings.find(hsz);
    if (it == instance->strings.end()) {
        instance->lastError = DMLERR_INVALIDPARAMETER;
        return FALSE;
    }
    if (--it->second == 0)
        instance->strings.erase(it);
    ReleaseName(hsz);
    return TRUE;
}

// The instance need not hold the handle already. This is how a callback keeps a name that the
// library releases once the callback returns.
BOOL DdeKeepStringHandle(DWORD idInst, HSZ hsz)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    Instance* instance = FindInstance(idInst);
    std::string text;
    if (!instance || !NameText(hsz, text))
        return FALSE;
    // The stored text folds to the existing key, so this raises the count of the same handle and
    // makes no new one.
    AcquireName(text);
    ++instance->strings[hsz];
    return TRUE;
}

DWORD DdeQueryString(DWORD idInst, HSZ hsz, LPSTR psz, DWORD cchMax, int iCodePage)
{
    std::string text;
    {
        std::lock_guard<std::recursive_mutex> lock(TableLock());
        if (!FindInstance(idInst) || !NameText(hsz, text))
            return 0;
    }
    if (!psz)
        return (DWORD)text.size();
    if (cchMax == 0)
        return 0;
    // One place is reserved for the terminator: "Topic" with cchMax 4 is copied as "Top" and 3 is
    // returned.
    const size_t copied = std::min<size_t>(text.size(), cchMax - 1);
    memcpy(psz, text.data(), copied);
    psz[copied] = '\0';
    return (DWORD)copied;
}

// Names that fold alike share a handle, so comparing numbers compares names without regard to
// ASCII case. The order is that of creation, not of the alphabet.
int DdeCmpStringHandles(HSZ hsz1, HSZ hsz2)
{
    if (hsz1 == hsz2)
        return 0;
    return (uintptr_t)hsz1 < (uintptr_t)hsz2 ? -1 : 1;
}

HDDEDATA DdeCreateDataHandle(DWORD idInst, BYTE* pSrc, DWORD cb, DWORD cbOff, HSZ, UINT wFmt, UINT afCmd)
{
    {
        std::lock_guard<std::recursive_mutex> lock(TableLock());
        Instance* instance = FindInstance(idInst);
        if (!instance)
            return nullptr;
        if ((size_t)cb + cbOff > kDdeMaxData) {
            instance->lastError = DMLERR_MEMORY_ERROR;
            return nullptr;
        }
    }
    // The block spans offset and data together: cbOff 4 and cb 10 make 14 bytes, the first 4 zero.
    // With a null pSrc all of it stays zero, to be filled through DdeAccessData.
    std::string bytes((size_t)cbOff + cb, '\0');
    if (pSrc && cb > 0)
        memcpy(bytes.data() + cbOff, pSrc, cb);
    return NewData(idInst, std::move(bytes), wFmt, (afCmd & HDATA_APPOWNED) != 0);
}

DWORD DdeGetData(HDDEDATA hData, BYTE* pDst, DWORD cbMax, DWORD cbOff)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    auto it = Tables().data.find((uintptr_t)hData);
    if (it == Tables().data.end())
        return 0;
    const std::string& bytes = it->second.bytes;
    // Checked before the subtraction below, which would wrap round for an offset past the end. An
    // offset equal to the size is allowed and leaves 0 bytes.
    if (cbOff > bytes.size())
        return 0;
    const size_t available = bytes.size() - cbOff;
    if (!pDst)
        return (DWORD)available;
    const size_t copied = std::min<size_t>(available, cbMax);
    if (copied > 0)
        memcpy(pDst, bytes.data() + cbOff, copied);
    return (DWORD)copied;
}

// The pointer leads into the table's own block, not a copy. It stays good after the lock is
// released, but only until the handle is freed or its instance ends.
BYTE* DdeAccessData(HDDEDATA hData, DWORD* pcbDataSize)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    auto it = Tables().data.find((uintptr_t)hData);
    if (it == Tables().data.end())
        return nullptr;
    if (pcbDataSize)
        *pcbDataSize = (DWORD)it->second.bytes.size();
    return (BYTE*)it->second.bytes.data();
}

// No count of accesses is kept, so this only reports whether the handle is still known.
BOOL DdeUnaccessData(HDDEDATA hData)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    return Tables().data.count((uintptr_t)hData) ? TRUE : FALSE;
}

BOOL DdeFreeDataHandle(HDDEDATA hData)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    return Tables().data.erase((uintptr_t)hData) ? TRUE : FALSE;
}
