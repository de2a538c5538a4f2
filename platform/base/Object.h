// CObject and run-time class records: class name, schema, base class and factory, with one
// process-wide registry of serial classes that archives look classes up in by name.
#pragma once

#include "platform/base/Types.h"

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                        // 0xFFFF for classes that are not serial
    CObject* (*m_pfnCreateObject)();       // null for classes that cannot be created by name
    CRuntimeClass* (*m_pfnGetBaseClass)(); // null for CObject itself

    CObject* CreateObject() const;         // null when the class has no factory
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
    CRuntimeClass* GetBaseClass() const { return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr; }

    // The registry of serial and creatable classes (one per process, shared by every library).
    static void Register(CRuntimeClass* cls);     // a second class of the same name replaces nothing
    static CRuntimeClass* FromName(const char* className);
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    virtual BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* cls) const;

    static CRuntimeClass* GetThisClass();

    // An object that an open archive has written or read keeps its memory, though deleted, until the
    // archive closes: its address then cannot come back as another object's during that archive.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* object) noexcept;
    static void operator delete(void*, void*) noexcept {}

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

// Registers a run-time class when the library that holds it is loaded.
struct CClassRegistration {
    explicit CClassRegistration(CRuntimeClass* cls) { CRuntimeClass::Register(cls); }
};

// Declaring and implementing run-time classes. DYNAMIC gives the class record; DYNCREATE adds the
// factory; SERIAL adds the schema, the registration and the extraction operator that reads an object
// reference of this class (or one derived from it).
#define ZV_DECLARE_DYNAMIC(class_name)                       \
public:                                                      \
    static CRuntimeClass* GetThisClass();                    \
    CRuntimeClass* GetRuntimeClass() const override;

#define ZV_DECLARE_DYNCREATE(class_name)                     \
    ZV_DECLARE_DYNAMIC(class_name)                           \
    static CObject* CreateObject();

#define ZV_DECLARE_SERIAL(class_name)                        \
    ZV_DECLARE_DYNCREATE(class_name)                         \
    friend CArchive& operator>>(CArchive& ar, class_name*& object);

#define ZV_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, factory)                       \
    CRuntimeClass* class_name::GetThisClass()                                                   \
    {                                                                                           \
        static CRuntimeClass cls = {#class_name, (int)sizeof(class_name), (UINT)(schema), factory, \
                                    &base_name::GetThisClass};                                  \
        return &cls;                                                                            \
    }                                                                                           \
    CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }

#define ZV_IMPLEMENT_DYNAMIC(class_name, base_name) \
    ZV_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, 0xFFFF, nullptr)

#define ZV_IMPLEMENT_DYNCREATE(class_name, base_name)                          \
    CObject* class_name::CreateObject() { return new class_name; }             \
    ZV_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, 0xFFFF, &class_name::CreateObject) \
    static CClassRegistration zvRegistration_##class_name(class_name::GetThisClass());

#define ZV_IMPLEMENT_SERIAL(class_name, base_name, schema)                      \
    CObject* class_name::CreateObject() { return new class_name; }             \
    ZV_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, &class_name::CreateObject) \
    static CClassRegistration zvRegistration_##class_name(class_name::GetThisClass()); \
    CArchive& operator>>(CArchive& ar, class_name*& object)                    \
    {                                                                          \
        object = static_cast<class_name*>(ar.ReadObject(class_name::GetThisClass())); \
        return ar;                                                             \
    }
