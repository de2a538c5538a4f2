// anchor_peer: plays the anchor design program on the other end of the DDE conversation. It serves
// "VeldorServer" with the topic "VeldorTopic": acknowledges the execute "SET_TENDON", keeps the text
// poked on the item "SET_TENDON", answers a request of that item with the text kept, and once an advise
// loop on it starts sends the advise text "  RESULT <kept text>  " (blanks around it). The execute
// "APPLI_END" ends it; so does a minute without it, so that a failed test leaves no program behind.
// Arguments (the " /DDE#<window>" of the anchor exchange) are taken and ignored.
#include "platform/ipc/Dde.h"
#include "platform/window/Window.h"

#include <cstring>
#include <string>

namespace {

const UINT kLifetimeMs = 60000;
const UINT kAdviseDelayMs = 20;

DWORD g_instance = 0;
HSZ g_topic = nullptr;
HSZ g_item = nullptr;
std::string g_kept;

std::string TextOf(HDDEDATA data)
{
    DWORD size = 0;
    const BYTE* bytes = DdeAccessData(data, &size);
    if (!bytes)
        return std::string();
    std::string text((const char*)bytes, strnlen((const char*)bytes, size));
    DdeUnaccessData(data);
    return text;
}

HDDEDATA TextData(const std::string& text)
{
    return DdeCreateDataHandle(g_instance, (BYTE*)text.c_str(), (DWORD)text.size() + 1, 0, g_item, CF_TEXT, 0);
}

void SendAdvice(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    DdePostAdvise(g_instance, g_topic, g_item);
}

void EndOfLife(HWND, UINT, UINT_PTR, DWORD)
{
    PostQuitMessage(2);
}

HDDEDATA Answer(UINT type, UINT format, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    const bool isTopic = DdeCmpStringHandles(hsz1, g_topic) == 0;
    const bool isItem = DdeCmpStringHandles(hsz2, g_item) == 0;
    switch (type) {
    case XTYP_CONNECT:
        return (HDDEDATA)(uintptr_t)(isTopic ? TRUE : FALSE);
    case XTYP_EXECUTE: {
        const std::string command = TextOf(data);
        if (command == "APPLI_END")
            PostQuitMessage(0);
        else if (command != "SET_TENDON")
            return (HDDEDATA)(uintptr_t)DDE_FNOTPROCESSED;
        return (HDDEDATA)(uintptr_t)DDE_FACK;
    }
    case XTYP_POKE:
        if (!isItem || format != CF_TEXT)
            return (HDDEDATA)(uintptr_t)DDE_FNOTPROCESSED;
        g_kept = TextOf(data);
        return (HDDEDATA)(uintptr_t)DDE_FACK;
    case XTYP_REQUEST:
        return isItem ? TextData(g_kept) : nullptr;
    case XTYP_ADVSTART:
        if (!isItem)
            return nullptr;
        SetTimer(nullptr, 0, kAdviseDelayMs, SendAdvice);
        return (HDDEDATA)(uintptr_t)TRUE;
    case XTYP_ADVREQ:
        return TextData("  RESULT " + g_kept + "  ");
    default:
        return nullptr;
    }
}

} // namespace

int main()
{
    if (DdeInitialize(&g_instance, Answer, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR)
        return 1;
    HSZ service = DdeCreateStringHandle(g_instance, "VeldorServer", CP_WINANSI);
    g_topic = DdeCreateStringHandle(g_instance, "VeldorTopic", CP_WINANSI);
    g_item = DdeCreateStringHandle(g_instance, "SET_TENDON", CP_WINANSI);
    if (!DdeNameService(g_instance, service, nullptr, DNS_REGISTER)) {
        DdeUninitialize(g_instance);
        return 1;
    }
    SetTimer(nullptr, 0, kLifetimeMs, EndOfLife);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    DdeUninitialize(g_instance);
    return (int)msg.wParam;
}
