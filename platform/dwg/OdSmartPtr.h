// OdSmartPtr: the intrusive smart pointer the database hands out. Converting from a pointer to another
// class checks the object's kind and throws OdError(eNotThatKindOfClass) when it does not match, as
// opening an object through its id and assigning it to the expected pointer type relies on.
#pragma once

#include "platform/dwg/OdError.h"
#include "platform/dwg/OdRxObject.h"

#include <cstddef>
#include <utility>

template <class T>
class OdSmartPtr {
public:
    OdSmartPtr() = default;
    OdSmartPtr(std::nullptr_t) {}
    OdSmartPtr(T* object) : m_object(object) { acquire(); }
    OdSmartPtr(const OdSmartPtr& other) : m_object(other.m_object) { acquire(); }
    OdSmartPtr(OdSmartPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U>
    OdSmartPtr(const OdSmartPtr<U>& other) : m_object(cast(other.get()))
    {
        acquire();
    }
    ~OdSmartPtr() { releaseObject(); }

    OdSmartPtr& operator=(const OdSmartPtr& other)
    {
        OdSmartPtr copy(other);
        std::swap(m_object, copy.m_object);
        return *this;
    }
    OdSmartPtr& operator=(OdSmartPtr&& other) noexcept
    {
        if (this != &other) {
            releaseObject();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    operator T*() const { return m_object; }
    bool isNull() const { return m_object == nullptr; }
    void release()
    {
        releaseObject();
    }

private:
    template <class U>
    static T* cast(U* object)
    {
        if (!object)
            return nullptr;
        T* result = dynamic_cast<T*>(object);
        if (!result)
            throw OdError(eNotThatKindOfClass);
        return result;
    }
    void acquire()
    {
        if (m_object)
            m_object->addRef();
    }
    void releaseObject()
    {
        if (m_object)
            std::exchange(m_object, nullptr)->release();
    }

    T* m_object = nullptr;
};
