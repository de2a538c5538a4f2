#include "sxf/SxfFile.h"

#include "platform/window/MessageBox.h"
#include "sxf/OrstenState.h"
#include "sxf/SxfLibraryCalls.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The library's name fields hold 257 bytes; a longer path gets a buffer of its own length.
constexpr std::size_t kNameBuffer = 257;
constexpr double kTolerance = 1e-8;
constexpr int kLevel = 2;

// The extension of a path: from its last '.' after the last folder separator, empty when none.
CString ExtensionOf(const CString& path)
{
    const int folder = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const int dot = path.ReverseFind('.');
    return dot > folder ? path.Mid(dot) : CString();
}

}  // namespace

int Transe_Test()
{
    AfxMessageBox("test", MB_OK);
    return 0;
}

int Transe_Test2()
{
    AfxMessageBox("test2", MB_OK);
    return 0;
}

int STEP_FileOpen(CString path, int mode, CString, CString)
{
    const CString extension = ExtensionOf(path);
    sxfFileKind = extension == ".SFC" || extension == ".sfc" ? 1 : 2;
    const std::size_t length = std::strlen(path.GetString());
    std::vector<char> names[5];
    for (std::vector<char>& name : names) {
        name.assign(std::max(kNameBuffer, length + 1), '\0');
        std::memcpy(name.data(), path.GetString(), length);
    }
    return SxfOpen(names[0].data(), mode, kTolerance, kTolerance, kTolerance, kLevel, sxfFileKind, names[1].data(),
                   names[2].data(), names[3].data(), names[4].data());
}

int STEP_FileClose() { return SxfClose(); }

int STEP_ReadSssemblyName(int type, void*& record, int* end) { return SxfReadAssembly(type, &record, end); }

int STEP_DeleteAssembly(int type, void*& record) { return SxfDeleteAssembly(type, record); }
