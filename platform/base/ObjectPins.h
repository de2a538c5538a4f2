// The process-wide record of objects that open archives hold: an archive pins every object it writes or
// reads, and deleting a pinned object keeps its memory until the last archive that holds it lets go.
#pragma once

#include <vector>

class ObjectPins {
public:
    // Addresses are those of complete objects (what operator delete receives).
    static void Pin(const void* object);
    // Lets go of the given pins (one each) and frees the memory of objects deleted meanwhile.
    static void Unpin(const std::vector<const void*>& objects);
    // True when the object was deleted while pinned.
    static bool IsDeleted(const void* object);
    // Called by CObject's operator delete: true when the object is pinned, its memory then being kept.
    static bool KeepDeleted(void* object);
};
