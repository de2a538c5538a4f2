// anchor_peer: plays the anchor design program in a process of its own. It always makes the mail slot of
// _GetDirName() and takes its messages; what it does besides depends on its arguments:
//   /ZELVA5        copies "tmpZL5.xml" from its own folder (the folder of its first argument) at start.
//   /DDE#<window>  serves "VeldorServer" with the topic "VeldorTopic" and shows a window titled
//                  "VELDOR Version ...". It acknowledges the execute "SET_TENDON", keeps the text poked on
//                  the item "SET_TENDON", answers a request of that item with the text kept, and once an
//                  advise loop on it starts sends the advise text: the one ZELVA_PEER_REPLY holds when that
//                  is set (set but empty: no answer at all, and the window closes after a moment), else
//                  "  RESULT <kept text>  " (blanks around it). With ZELVA_PEER_HOLD set it never
//                  answers and keeps its window.
//   --end          sends the message "APPLI_END" to the running peer's mail slot and ends.
// Every mail-slot message is recorded with both its texts, and the file its second text names is copied.
// The execute "APPLI_END" or a mail-slot message "APPLI_END" ends the peer; so does its lifetime
// (ZELVA_PEER_LIFETIME seconds, a minute by default), so that a failed test leaves no program behind.
//
// ZELVA_PEER_RECORD names the record file, one line appended per event:
//   command-line <the arguments after the program, each after a blank>
//   copy <n> <source>        (the copy is "<record>.<n>.xml")
//   connect <topic> | execute <command> | poke <item> <text> | request <item>
//   advise-start <item> | advise-stop <item> | disconnect
//   mail <first text> <second text>
//   end <why>
#include "core/ipc/Paths.h"
#include "platform/ipc/Dde.h"
#include "platform/ipc/MailSlot.h"
#include "platform/window/Window.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const UINT kDefaultLifetimeSeconds = 60;
const UINT kAdviseDelayMs = 20;
const UINT kWindowCloseDelayMs = 300;
const UINT kMailPollMs = 20;
const char* kEndCommand = "APPLI_END";

DWORD g_instance = 0;
HSZ g_topic = nullptr;
HSZ g_item = nullptr;
std::string g_kept;
HANDLE g_slot = INVALID_HANDLE_VALUE;
CWnd* g_window = nullptr;
int g_copies = 0;

void Record(const std::string& line)
{
    const char* path = std::getenv("ZELVA_PEER_RECORD");
    if (!path || !*path)
        return;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << "\n";
}

// Copies the file to "<record>.<n>.xml" and records it.
void CopyFile(const std::string& source)
{
    const char* record = std::getenv("ZELVA_PEER_RECORD");
    if (!record || !*record)
        return;
    ++g_copies;
    std::error_code error;
    std::filesystem::copy_file(source, std::string(record) + "." + std::to_string(g_copies) + ".xml",
                               std::filesystem::copy_options::overwrite_existing, error);
    Record("copy " + std::to_string(g_copies) + " " + source + (error ? " (failed)" : ""));
}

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

std::string NameOf(HSZ hsz)
{
    char text[300] = {0};
    DdeQueryString(g_instance, hsz, text, sizeof(text), CP_WINANSI);
    return text;
}

HDDEDATA TextData(const std::string& text)
{
    return DdeCreateDataHandle(g_instance, (BYTE*)text.c_str(), (DWORD)text.size() + 1, 0, g_item, CF_TEXT, 0);
}

void Quit(const std::string& why)
{
    Record("end " + why);
    PostQuitMessage(0);
}

void SendAdvice(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    DdePostAdvise(g_instance, g_topic, g_item);
}

void CloseWindow(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (g_window && g_window->m_hWnd)
        g_window->DestroyWindow();
}

void EndOfLife(HWND, UINT, UINT_PTR, DWORD) { Quit("lifetime"); }

// The message's two texts, each a length word and its bytes widened to 16-bit units.
bool DecodeMessage(const std::vector<BYTE>& bytes, std::string& first, std::string& second)
{
    size_t at = 0;
    for (std::string* text : {&first, &second}) {
        if (at + 4 > bytes.size())
            return false;
        int32_t length = 0;
        memcpy(&length, bytes.data() + at, 4);
        at += 4;
        if (length < 0 || length % 2 != 0 || at + (size_t)length > bytes.size())
            return false;
        for (int32_t i = 0; i < length; i += 2)
            text->push_back((char)bytes[at + (size_t)i]);
        at += (size_t)length;
    }
    return true;
}

void TakeMail(HWND, UINT, UINT_PTR, DWORD)
{
    DWORD next = 0;
    while (GetMailslotInfo(g_slot, nullptr, &next, nullptr, nullptr) && next != MAILSLOT_NO_MESSAGE) {
        std::vector<BYTE> bytes(next);
        DWORD read = 0;
        if (!ReadFile(g_slot, bytes.data(), next, &read, nullptr))
            return;
        bytes.resize(read);
        std::string first;
        std::string second;
        if (!DecodeMessage(bytes, first, second)) {
            Record("mail (unreadable)");
            continue;
        }
        Record("mail " + first + " " + second);
        if (first == kEndCommand) {
            Quit("mail");
            return;
        }
        if (!second.empty())
            CopyFile(second);
    }
}

HDDEDATA Answer(UINT type, UINT format, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    const bool isTopic = DdeCmpStringHandles(hsz1, g_topic) == 0;
    const bool isItem = DdeCmpStringHandles(hsz2, g_item) == 0;
    switch (type) {
    case XTYP_CONNECT:
        Record("connect " + NameOf(hsz1));
        return (HDDEDATA)(uintptr_t)(isTopic ? TRUE : FALSE);
    case XTYP_EXECUTE: {
        const std::string command = TextOf(data);
        Record("execute " + command);
        if (command == kEndCommand)
            Quit("execute");
        else if (command != "SET_TENDON")
            return (HDDEDATA)(uintptr_t)DDE_FNOTPROCESSED;
        return (HDDEDATA)(uintptr_t)DDE_FACK;
    }
    case XTYP_POKE:
        if (!isItem || format != CF_TEXT)
            return (HDDEDATA)(uintptr_t)DDE_FNOTPROCESSED;
        g_kept = TextOf(data);
        Record("poke " + NameOf(hsz2) + " " + g_kept);
        return (HDDEDATA)(uintptr_t)DDE_FACK;
    case XTYP_REQUEST:
        Record("request " + NameOf(hsz2));
        return isItem ? TextData(g_kept) : nullptr;
    case XTYP_ADVSTART: {
        Record("advise-start " + NameOf(hsz2));
        if (!isItem)
            return nullptr;
        const char* reply = std::getenv("ZELVA_PEER_REPLY");
        if (std::getenv("ZELVA_PEER_HOLD"))
            ;   // never answers and keeps its window
        else if (reply && !*reply)
            SetTimer(nullptr, 0, kWindowCloseDelayMs, CloseWindow);
        else
            SetTimer(nullptr, 0, kAdviseDelayMs, SendAdvice);
        return (HDDEDATA)(uintptr_t)TRUE;
    }
    case XTYP_ADVREQ: {
        const char* reply = std::getenv("ZELVA_PEER_REPLY");
        return TextData(reply ? std::string(reply) : "  RESULT " + g_kept + "  ");
    }
    case XTYP_ADVSTOP:
        Record("advise-stop " + NameOf(hsz2));
        return (HDDEDATA)(uintptr_t)1;
    case XTYP_DISCONNECT:
        Record("disconnect");
        return (HDDEDATA)(uintptr_t)1;
    default:
        return nullptr;
    }
}

bool ServeDde()
{
    // The window stands before the service does: a client that connects finds it.
    g_window = new CWnd;
    g_window->CreateEx(0, nullptr, "VELDOR Version 9.0 (anchor peer)", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                       640, 480, nullptr, nullptr);
    if (DdeInitialize(&g_instance, Answer, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR)
        return false;
    HSZ service = DdeCreateStringHandle(g_instance, "VeldorServer", CP_WINANSI);
    g_topic = DdeCreateStringHandle(g_instance, "VeldorTopic", CP_WINANSI);
    g_item = DdeCreateStringHandle(g_instance, "SET_TENDON", CP_WINANSI);
    if (!DdeNameService(g_instance, service, nullptr, DNS_REGISTER)) {
        DdeUninitialize(g_instance);
        g_instance = 0;
        return false;
    }
    return true;
}

// Sends "APPLI_END" to the running peer's slot: 0 when it was sent.
int SendEnd()
{
    HANDLE slot = CreateFileA(_GetDirName().GetString(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (slot == INVALID_HANDLE_VALUE)
        return 1;
    std::vector<BYTE> message(8 + 2 * strlen(kEndCommand), 0);
    const int32_t length = (int32_t)(2 * strlen(kEndCommand));
    memcpy(message.data(), &length, 4);
    for (size_t i = 0; i < strlen(kEndCommand); i++)
        message[4 + 2 * i] = (BYTE)kEndCommand[i];
    DWORD written = 0;
    const BOOL sent = WriteFile(slot, message.data(), (DWORD)message.size(), &written, nullptr);
    CloseHandle(slot);
    return sent ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    for (const std::string& argument : arguments) {
        if (argument == "--end")
            return SendEnd();
    }
    std::string line = "command-line";
    for (const std::string& argument : arguments)
        line += " " + argument;
    Record(line);

    g_slot = CreateMailslotA(_GetDirName().GetString(), 0, 0, nullptr);
    if (g_slot != INVALID_HANDLE_VALUE)
        SetTimer(nullptr, 0, kMailPollMs, TakeMail);
    for (const std::string& argument : arguments) {
        if (argument == "/ZELVA5")
            CopyFile((std::filesystem::path(argv[0]).parent_path() / "tmpZL5.xml").string());
        else if (argument.rfind("/DDE#", 0) == 0 && !ServeDde())
            return 1;
    }
    const char* lifetime = std::getenv("ZELVA_PEER_LIFETIME");
    const UINT seconds = lifetime && std::atoi(lifetime) > 0 ? (UINT)std::atoi(lifetime) : kDefaultLifetimeSeconds;
    SetTimer(nullptr, 0, seconds * 1000, EndOfLife);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (g_window && g_window->m_hWnd)
        g_window->DestroyWindow();
    delete g_window;
    if (g_instance)
        DdeUninitialize(g_instance);
    if (g_slot != INVALID_HANDLE_VALUE)
        CloseHandle(g_slot);
    return (int)msg.wParam;
}
