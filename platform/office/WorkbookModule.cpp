// The workbook engine's module, loaded on first use beside libplatform.so, and the engine's exception.
#include "platform/office/Workbook.h"

#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/LayerModules.h"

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
    // Through the platform's file, which opens without waiting and takes nothing but a file: a pipe
    // named for a template would otherwise hold the program for ever.
    CFile file;
    CFileException cause;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &cause))
        throw CWorkbookException(std::string("the file cannot be opened: ") + std::strerror((int)cause.m_lOsError));
    std::string bytes;
    try {
        if (!ReadFileToEnd(file, bytes, WorkbookCeilings::kMaxPackageBytes))
            throw CWorkbookException("the file is larger than the engine takes");
    } catch (const CFileException&) {
        throw CWorkbookException("the file cannot be read");
    }
    return Open(bytes.data(), bytes.size());
}

void CWorkbookModule::UseFile(const std::string& path)
{
    Module().UseFile(path);
}
