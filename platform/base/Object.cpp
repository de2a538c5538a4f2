// CObject and the run-time class records, with the process-wide registry of classes by name.
#include "platform/base/Object.h"

#include "platform/base/ObjectPins.h"

#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>

namespace {

struct ClassRegistry {
    std::mutex lock;
    std::unordered_map<std::string, CRuntimeClass*> byName;
};

// Created on first use, so that libraries may register their classes from any static initialiser;
// never destroyed, so that look-ups during static destruction stay safe.
ClassRegistry& Registry()
{
    static ClassRegistry* registry = new ClassRegistry;
    return *registry;
}

} // namespace

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    if (base == nullptr)
        return FALSE;
    for (const CRuntimeClass* cls = this; cls != nullptr; cls = cls->GetBaseClass())
        if (cls == base)
            return TRUE;
    return FALSE;
}

void CRuntimeClass::Register(CRuntimeClass* cls)
{
    if (cls == nullptr || cls->m_lpszClassName == nullptr)
        return;
    ClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.byName.emplace(cls->m_lpszClassName, cls);
}

CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (className == nullptr)
        return nullptr;
    ClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto it = registry.byName.find(className);
    return it == registry.byName.end() ? nullptr : it->second;
}

CRuntimeClass* CObject::GetThisClass()
{
    static CRuntimeClass cls = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr};
    return &cls;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return CObject::GetThisClass();
}

void CObject::Serialize(CArchive&)
{
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

void* CObject::operator new(std::size_t size)
{
    return ::operator new(size);
}

void CObject::operator delete(void* object) noexcept
{
    if (object != nullptr && ObjectPins::KeepDeleted(object))
        return;
    ::operator delete(object);
}
