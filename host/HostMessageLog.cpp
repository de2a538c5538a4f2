// The host windows' record of the private messages and commands they received.
#include "host/HostMessageLog.h"

#include "core/hostlink/HostProtocol.h"

namespace {

bool CarriesText(UINT message) { return message == WM_CAD_SHOW_GUIDE || message == WM_CAD_SET_FILE_VERSION; }

}  // namespace

void CHostMessageLog::Record(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND && (message < WM_CAD_FIRST || message > WM_CAD_LAST))
        return;
    if (!m_recording)
        return;
    HostMessage entry{message, wParam, lParam, CString()};
    if (CarriesText(message) && wParam)
        entry.text = reinterpret_cast<const char*>(wParam);
    m_messages.push_back(entry);
}

int CHostMessageLog::Count(UINT message) const
{
    int count = 0;
    for (const HostMessage& entry : m_messages)
        count += entry.message == message ? 1 : 0;
    return count;
}

const HostMessage* CHostMessageLog::Last(UINT message) const
{
    for (auto it = m_messages.rbegin(); it != m_messages.rend(); ++it)
        if (it->message == message)
            return &*it;
    return nullptr;
}

std::vector<UINT> CHostMessageLog::GetCommands() const
{
    std::vector<UINT> ids;
    for (const HostMessage& entry : m_messages)
        if (entry.message == WM_COMMAND)
            ids.push_back(LOWORD(entry.wParam));
    return ids;
}
