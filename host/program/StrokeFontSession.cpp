// Choosing, opening and closing the stroke font file of a zelva-host run.
#include "host/program/StrokeFontSession.h"

#include "core/draw/StrokeFont.h"
#include "host/HostFileErrors.h"
#include "platform/base/File.h"

#include <cerrno>
#include <vector>

StrokeFontChoice ChooseStrokeFont(const std::string& optionPath, const char* environmentValue)
{
    if (!optionPath.empty())
        return {StrokeFontSource::Option, optionPath};
    if (environmentValue != nullptr && *environmentValue != '\0')
        return {StrokeFontSource::Environment, environmentValue};
    return {};
}

CStrokeFontSession::~CStrokeFontSession()
{
    if (m_open)
        CloseGfont();
}

bool CStrokeFontSession::Open(const std::string& path, std::string& why)
{
    if (m_open)
        return true;
    // The font reader answers only "not opened"; a file that cannot be read at all, a folder, a device
    // or a pipe, is told apart here with the host's wording of the cause.
    CFile probe;
    CFileException cause;
    if (!probe.Open(path.c_str(), CFile::modeRead, &cause)) {
        const bool notAFile = cause.m_lOsError == EISDIR || cause.m_lOsError == EPERM;
        why = std::string(notAFile ? "" : "cannot be read: ") + DescribeOpenFailure(cause);
        return false;
    }
    probe.Abort();
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    if (OpenGfont(name.data()) != 0) {
        why = "is no usable stroke font file (too short, or its index points outside it)";
        return false;
    }
    m_open = true;
    return true;
}
