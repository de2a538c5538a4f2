// The record a host window keeps of the private messages and commands it received, for tests to read.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <vector>

struct HostMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // A copy of the text that wParam pointed to, for the messages that carry one (guide text, version
    // banner): the sender's buffer is gone by the time a test reads the record.
    CString text;
};

class CHostMessageLog {
public:
    // Records a private message or a WM_COMMAND; other messages are not the libraries' and are left out.
    void Record(UINT message, WPARAM wParam, LPARAM lParam);
    // On from the start; a program that never reads the record turns it off, so that a long run does
    // not keep every message it answered.
    void SetRecording(bool on) { m_recording = on; }

    const std::vector<HostMessage>& GetMessages() const { return m_messages; }
    // How often message arrived.
    int Count(UINT message) const;
    // The last record of message; null when it never arrived.
    const HostMessage* Last(UINT message) const;
    // The command ids of the WM_COMMAND messages, in order.
    std::vector<UINT> GetCommands() const;
    void Clear() { m_messages.clear(); }

private:
    std::vector<HostMessage> m_messages;
    bool m_recording = true;
};
