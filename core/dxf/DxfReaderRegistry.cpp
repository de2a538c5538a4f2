// The registry of DXF entity readers by entity name.
#include "core/dxf/DxfReaderRegistry.h"

#include <string_view>
#include <utility>

// Keeps one reader per entity name in a map that owns it; Find only lends a pointer, which callers
// must not delete.
CDxfReaderRegistry& CDxfReaderRegistry::Instance()
{
    static CDxfReaderRegistry registry;
    return registry;
}

bool CDxfReaderRegistry::Register(const char* name, std::unique_ptr<IDxfEntityReader> reader)
{
    if (name == nullptr || *name == '\0' || !reader)
        return false;
    // For a name already present, the refused reader is destroyed with the parameter.
    return m_readers.try_emplace(name, std::move(reader)).second;
}

const IDxfEntityReader* CDxfReaderRegistry::Find(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    // The map's transparent std::less<> compares the view directly, without building a
    // std::string; case matters.
    auto found = m_readers.find(std::string_view(name));
    return found == m_readers.end() ? nullptr : found->second.get();
}
