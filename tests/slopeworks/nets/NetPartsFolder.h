// A program folder of its own for the parts library: the module file is set to a program in a temporary
// folder whose "RocknetParts" holds the files a test writes (or the net's example parts); the module file,
// the part lists and the tables are put back afterwards.
#pragma once

#include "platform/window/Application.h"
#include "slopeworks/nets/Com130Setting.h"
#include "tests/host/TempFolder.h"
#include "tests/support/NetParts.h"

#include <filesystem>
#include <string>

class NetPartsFolder {
public:
    explicit NetPartsFolder(bool withNetParts = true) : m_program(AfxGetModuleFileName())
    {
        AfxSetModuleFileName(m_folder.PathOf("zelva").c_str());
        std::filesystem::create_directories(Parts());
        if (withNetParts)
            net_parts::WriteNetParts(Parts());
        Forget();
    }
    ~NetPartsFolder()
    {
        AfxSetModuleFileName(m_program);
        Forget();
        CCom130Setting::ResetNetTables();
    }
    NetPartsFolder(const NetPartsFolder&) = delete;
    NetPartsFolder& operator=(const NetPartsFolder&) = delete;

    // The parts folder on disk.
    std::filesystem::path Parts() const { return m_folder.Folder() / "RocknetParts"; }
    // Writes a part file of that Shift-JIS name.
    void Write(const std::string& name, const part_file_bytes::Bytes& bytes) const
    {
        net_parts::WriteNetPart(Parts(), name, bytes);
    }
    // Empties the lists, so that the next use lists the folder again.
    static void Forget()
    {
        for (CStringArray& list : CCom130Setting::m_parts_name)
            list.RemoveAll();
    }

private:
    TempFolder m_folder{"net-parts"};
    CString m_program;
};
