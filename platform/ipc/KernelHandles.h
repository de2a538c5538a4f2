// Handles of kernel objects the layer gives out (mail slots, processes and their first threads) and
// CloseHandle, which ends any of them. A handle is a number of a process-wide table, so that a handle
// closed twice or never given out is refused rather than followed.
#pragma once

#include "platform/base/Types.h"

#include <memory>

#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

// What a handle stands for; its destructor releases what it holds.
class CKernelObject {
public:
    virtual ~CKernelObject() = default;
};

// Enters an object in the table; its new handle.
HANDLE AddKernelObject(std::unique_ptr<CKernelObject> object);

// The object of a handle while the table holds it, or null. The pointer stays valid until the handle is
// closed; handles are used by the thread that made them.
template <class Kind>
Kind* FindKernelObject(HANDLE handle);

CKernelObject* FindKernelObjectOfAnyKind(HANDLE handle);

template <class Kind>
Kind* FindKernelObject(HANDLE handle)
{
    return dynamic_cast<Kind*>(FindKernelObjectOfAnyKind(handle));
}

// Releases the object; FALSE for a handle that is not (or no longer) open.
BOOL CloseHandle(HANDLE hObject);
