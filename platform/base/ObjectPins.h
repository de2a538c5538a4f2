// The process-wide record of open archives that keeps the memory of objects deleted meanwhile: while an
// archive that may have written or read an object is open, no other object can take that object's address.
#pragma once

#include <cstddef>
#include <cstdint>

// An archive opens a pin before it maps its first object and closes it when it lets go of its objects.
// A CObject deleted while pins are open keeps its memory until every pin that was open at that moment
// has closed; pins opened later never saw the object and do not hold it. The archive itself records
// nothing per object, so mapping an object costs no lock.
class ObjectPins {
public:
    // Returns the pin's number (never 0).
    static std::uint64_t Open();
    // Closes a pin returned by Open and frees the memory that no open pin holds any more.
    static void Close(std::uint64_t pin) noexcept;
    // True when the object (the address of the complete object) was deleted and its memory is still
    // kept: an archive that mapped it, and is open, holds it.
    static bool IsDeleted(const void* object);
    // Called by CObject's operator delete: true when pins are open, the memory then being kept.
    static bool KeepDeleted(void* object);
    // The same for memory that a class's own storage takes back: release(object, size) frees it when
    // the pins have closed.
    using Release = void (*)(void* object, std::size_t size) noexcept;
    static bool KeepDeleted(void* object, Release release, std::size_t size);
};
