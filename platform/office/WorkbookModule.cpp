// The workbook engine's module, loaded on first use beside libplatform.so, and the engine's exception.
#include "platform/office/Workbook.h"

#include "platform/base/LayerModules.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

CWorkbookException::CWorkbookException(std::string reason) : m_reason(std::move(reason)) {}

std::string CWorkbookException::Describe() const
{
    return "workbook: " + m_reason;
}

namespace {

LayerModuleEntry& Module()
{
    static LayerModuleEntry module(CWorkbookModule::kFileName, CWorkbookModule::kEntry);
    return module;
}

WorkbookOpener Opener()
{
    std::string reason;
    void* entry = Module().Get(reason);
    if (!entry)
        throw CWorkbookException("the workbook module cannot be loaded: " + reason);
    return reinterpret_cast<WorkbookOpener>(entry);
}

} // namespace

std::unique_ptr<IWorkbook> CWorkbookModule::Open(const void* bytes, size_t size)
{
    if (size > WorkbookCeilings::kMaxPackageBytes)
        throw CWorkbookException("the package is larger than the engine takes");
    std::string reason;
    std::unique_ptr<IWorkbook> workbook(Opener()(bytes, size, &reason));
    if (!workbook)
        throw CWorkbookException(reason.empty() ? std::string("the package cannot be read") : reason);
    return workbook;
}

std::unique_ptr<IWorkbook> CWorkbookModule::OpenFile(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw CWorkbookException(std::string("the file cannot be opened: ") + std::strerror(errno));
    std::string bytes;
    char buffer[65536];
    size_t got;
    bool tooLarge = false;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        if (bytes.size() + got > WorkbookCeilings::kMaxPackageBytes) {
            tooLarge = true;
            break;
        }
        bytes.append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge)
        throw CWorkbookException("the file is larger than the engine takes");
    if (failed)
        throw CWorkbookException("the file cannot be read");
    return Open(bytes.data(), bytes.size());
}

void CWorkbookModule::UseFile(const std::string& path)
{
    Module().UseFile(path);
}
