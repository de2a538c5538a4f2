// The host's table of commands and their constructors.
#include "host/HostCommandTable.h"

#include <cstring>

namespace {

template <class Command>
CComBase* Make()
{
    return new Command;
}

} // namespace

const std::vector<HostCommandRow>& HostCommandTable()
{
    static const std::vector<HostCommandRow> table = {
    };
    return table;
}

const HostCommandRow* FindHostCommand(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const HostCommandRow& row : HostCommandTable()) {
        if (std::strcmp(row.name, name) == 0)
            return &row;
    }
    return nullptr;
}
