// Choosing, opening and closing the stroke font file of a zelva-host run.
#include "host/program/StrokeFontSession.h"

#include "core/draw/StrokeFont.h"
#include "host/HostFileErrors.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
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
    // The font reader answers only "not opened"; a file that cannot be read at all, or a folder, is told
    // apart here with the host's wording of the cause.
    errno = 0;
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    if (probe == nullptr) {
        why = std::string("cannot be read: ") + DescribeSystemError(errno != 0 ? errno : ENOENT);
        return false;
    }
    std::fclose(probe);
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        why = DescribeSystemError(EISDIR);
        return false;
    }
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    if (OpenGfont(name.data()) != 0) {
        why = "is no usable stroke font file (too short, or its index points outside it)";
        return false;
    }
    m_open = true;
    return true;
}
