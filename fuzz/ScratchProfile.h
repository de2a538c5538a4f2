// The application of a fuzz target whose profile is a scratch INI file: made at the first call, it is
// the run's application; the target writes its input to GetProfilePath() before reading.
#pragma once

#include "fuzz/FuzzSupport.h"
#include "platform/window/Application.h"

#include <string>

namespace fuzz {

// file: the INI file's name in the scratch folder; name: the application's.
inline CWinApp& ScratchProfileApp(const char* file, const char* name)
{
    static const std::string path = ScratchPath(file);
    static CWinApp* app = [name] {
        auto* made = new CWinApp(name);
        made->m_pszProfileName = path.c_str();
        return made;
    }();
    return *app;
}

}  // namespace fuzz
