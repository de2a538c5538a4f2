// The class library's collections: growable arrays (CArray and its typed editions) and doubly linked
// lists walked by POSITION (CObList, CPtrList, CStringList). Out-of-range access throws CInvalidArgException.
#pragma once

#include "platform/base/Exception.h"
#include "platform/base/FixedAlloc.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

class CArchive;

// The element storage of an array of plain values (numbers, pointers, structures copied byte by byte):
// a pointer and two ints, the storage from AfxArrayStorageAlloc, with the part of std::vector's
// interface CArray uses. A small array (its storage within kArrayPooledBytes) grows to exactly the size
// asked, rounded up to the pools' 8-byte slots, so that one filled an element at a time keeps no spare
// room; a larger one doubles. Emptying keeps the storage, as std::vector's clear does.
template <class TYPE>
class CPlainArrayStorage {
    static_assert(std::is_trivially_copyable_v<TYPE> && alignof(TYPE) <= 8);

public:
    CPlainArrayStorage() = default;
    CPlainArrayStorage(const CPlainArrayStorage& other)
    {
        if (other.m_size > 0) {
            m_capacity = SmallestFor(other.m_size);
            m_data = Allocate(m_capacity);
            std::memcpy(static_cast<void*>(m_data), other.m_data, sizeof(TYPE) * (size_t)other.m_size);
            m_size = other.m_size;
        }
    }
    CPlainArrayStorage& operator=(const CPlainArrayStorage& other)
    {
        if (&other != this) {
            if (other.m_size > m_capacity)
                Relocate(SmallestFor(other.m_size), 0);
            if (other.m_size > 0)
                std::memcpy(static_cast<void*>(m_data), other.m_data, sizeof(TYPE) * (size_t)other.m_size);
            m_size = other.m_size;
        }
        return *this;
    }
    ~CPlainArrayStorage() { AfxArrayStorageFree(m_data, Bytes(m_capacity)); }

    size_t size() const { return (size_t)m_size; }
    size_t capacity() const { return (size_t)m_capacity; }
    bool empty() const { return m_size == 0; }
    TYPE* data() { return m_data; }
    const TYPE* data() const { return m_data; }
    TYPE* begin() { return m_data; }
    TYPE* end() { return m_data + m_size; }
    const TYPE* begin() const { return m_data; }
    const TYPE* end() const { return m_data + m_size; }
    TYPE& operator[](size_t index) { return m_data[index]; }
    const TYPE& operator[](size_t index) const { return m_data[index]; }

    // Elements past the old size are value-initialised.
    void resize(size_t newSize)
    {
        const int count = Count(newSize);
        if (count > m_size) {
            Reserve(count);
            std::uninitialized_value_construct(m_data + m_size, m_data + count);
        }
        m_size = count;
    }
    void clear() { m_size = 0; }
    void shrink_to_fit()
    {
        if (m_size == 0) {
            AfxArrayStorageFree(m_data, Bytes(m_capacity));
            m_data = nullptr;
            m_capacity = 0;
        } else if (SmallestFor(m_size) < m_capacity) {
            Relocate(SmallestFor(m_size), m_size);
        }
    }
    void push_back(TYPE value)
    {
        Reserve(Count((size_t)m_size + 1));
        m_data[m_size++] = value;
    }
    // count copies of value before position.
    void insert(TYPE* position, size_t count, TYPE value)
    {
        TYPE* gap = OpenGap(position, count);
        std::uninitialized_fill_n(gap, count, value);
    }
    // A copy of [first, last) before position; the range may not lie in this storage.
    void insert(TYPE* position, const TYPE* first, const TYPE* last)
    {
        const size_t count = (size_t)(last - first);
        TYPE* gap = OpenGap(position, count);
        if (count > 0)
            std::memcpy(static_cast<void*>(gap), first, sizeof(TYPE) * count);
    }
    void erase(TYPE* first, TYPE* last)
    {
        const size_t after = (size_t)(end() - last);
        if (after > 0)
            std::memmove(static_cast<void*>(first), last, sizeof(TYPE) * after);
        m_size -= (int)(last - first);
    }

private:
    static size_t Bytes(int count) { return sizeof(TYPE) * (size_t)count; }
    static int Count(size_t size)
    {
        if (size > (size_t)INT_MAX)
            throw std::bad_alloc();
        return (int)size;
    }
    // The fewest elements that hold count: count itself, or as many more as the 8-byte slot it takes
    // from the pools has room for.
    static int SmallestFor(int count)
    {
        const size_t bytes = Bytes(count);
        if (bytes > kArrayPooledBytes)
            return count;
        return (int)((bytes + 7) / 8 * 8 / sizeof(TYPE));
    }
    static TYPE* Allocate(int capacity) { return static_cast<TYPE*>(AfxArrayStorageAlloc(Bytes(capacity))); }

    // The capacity that holds count elements: exactly that while the storage is pooled, beyond it at
    // least twice the present capacity.
    int GrownCapacity(int count) const
    {
        if (Bytes(count) <= kArrayPooledBytes)
            return SmallestFor(count);
        const long long doubled = 2LL * m_capacity;
        return doubled > count ? (int)(doubled < INT_MAX ? doubled : INT_MAX) : count;
    }
    void Reserve(int count)
    {
        if (count > m_capacity)
            Relocate(GrownCapacity(count), m_size);
    }
    // New storage of capacity elements, the first kept of them copied from the old.
    void Relocate(int capacity, int kept)
    {
        TYPE* storage = Allocate(capacity);
        if (kept > 0)
            std::memcpy(static_cast<void*>(storage), m_data, Bytes(kept));
        AfxArrayStorageFree(m_data, Bytes(m_capacity));
        m_data = storage;
        m_capacity = capacity;
    }
    // Moves the elements from position on count places up, into new storage when the old has no room;
    // answers the first of the count places opened.
    TYPE* OpenGap(TYPE* position, size_t count)
    {
        const int index = (int)(position - m_data);
        const int total = Count((size_t)m_size + count);
        const size_t after = Bytes(m_size - index);
        if (total > m_capacity) {
            const int capacity = GrownCapacity(total);
            TYPE* storage = Allocate(capacity);
            if (index > 0)
                std::memcpy(static_cast<void*>(storage), m_data, Bytes(index));
            if (after > 0)
                std::memcpy(static_cast<void*>(storage + index + count), m_data + index, after);
            AfxArrayStorageFree(m_data, Bytes(m_capacity));
            m_data = storage;
            m_capacity = capacity;
        } else if (after > 0) {
            std::memmove(static_cast<void*>(m_data + index + count), m_data + index, after);
        }
        m_size = total;
        return m_data + index;
    }

    TYPE* m_data = nullptr;
    int m_size = 0;
    int m_capacity = 0;
};

// A growable array of values; sizes and indexes are int, as on the platform the design was written for.
// Elements added by SetSize or by growing are value-initialised (zero for numbers and pointers).
// References and GetData stay valid until the array's size changes.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
    static_assert(!std::is_same_v<TYPE, bool>, "CArray<bool> is not supported");

public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    ~CArray() override = default;

    int GetSize() const { return (int)m_data.size(); }
    int GetCount() const { return (int)m_data.size(); }
    int GetUpperBound() const { return (int)m_data.size() - 1; }
    BOOL IsEmpty() const { return m_data.empty(); }

    // growBy is the class library's allocation step; the storage here grows by its own rule (see
    // CPlainArrayStorage and std::vector).
    void SetSize(int newSize, int growBy = -1)
    {
        (void)growBy;
        if (newSize < 0)
            AfxThrowInvalidArgException();
        m_data.resize((size_t)newSize);
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(int index) const { return m_data[Checked(index)]; }
    void SetAt(int index, ARG_TYPE newElement) { m_data[Checked(index)] = newElement; }
    TYPE& ElementAt(int index) { return m_data[Checked(index)]; }
    const TYPE& ElementAt(int index) const { return m_data[Checked(index)]; }
    TYPE& operator[](int index) { return m_data[Checked(index)]; }
    const TYPE& operator[](int index) const { return m_data[Checked(index)]; }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }

    // Sets the element, growing the array to index + 1 when needed.
    void SetAtGrow(int index, ARG_TYPE newElement)
    {
        if (index < 0)
            AfxThrowInvalidArgException();
        TYPE value = newElement; // the argument may refer into this array
        if (index >= GetSize())
            SetSize(index + 1);
        m_data[(size_t)index] = std::move(value);
    }
    // Appends one element and returns its index.
    int Add(ARG_TYPE newElement)
    {
        TYPE value = newElement; // the argument may refer into this array
        m_data.push_back(std::move(value));
        return (int)m_data.size() - 1;
    }
    // Appends a copy of every element of src (src may be this array); returns the old size.
    int Append(const CArray& src)
    {
        int oldSize = GetSize();
        if (&src == this) {
            Storage copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return oldSize;
    }
    void Copy(const CArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }
    // Inserts count copies of newElement at index; an index at or past the end grows the array first.
    void InsertAt(int index, ARG_TYPE newElement, int count = 1)
    {
        if (index < 0 || count <= 0)
            AfxThrowInvalidArgException();
        TYPE value = newElement;
        if (index >= GetSize()) {
            SetSize(index + count);
            for (int i = index; i < index + count; i++)
                m_data[(size_t)i] = value;
        } else {
            m_data.insert(m_data.begin() + index, (size_t)count, value);
        }
    }
    // Inserts a copy of every element of newArray at startIndex (growing the array when past its end).
    void InsertAt(int startIndex, const CArray* newArray)
    {
        if (newArray == nullptr || startIndex < 0)
            AfxThrowInvalidArgException();
        if (newArray->IsEmpty())
            return;
        Storage copy(newArray->m_data);
        if (startIndex > GetSize())
            SetSize(startIndex);
        m_data.insert(m_data.begin() + startIndex, copy.begin(), copy.end());
    }
    void RemoveAt(int index, int count = 1)
    {
        if (index < 0 || count < 0 || (long long)index + count > (long long)GetSize())
            AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }

protected:
    size_t Checked(int index) const
    {
        if (index < 0 || index >= (int)m_data.size())
            AfxThrowInvalidArgException();
        return (size_t)index;
    }

    // Plain values in the pooled storage; other types (CString) in a std::vector, whose construction,
    // copying and destruction of elements are already right under exceptions.
    using Storage = std::conditional_t<std::is_trivially_copyable_v<TYPE> && alignof(TYPE) <= 8,
                                       CPlainArrayStorage<TYPE>, std::vector<TYPE>>;
    Storage m_data;
};

// The typed arrays of the class library. Those that documents store have the class library's Serialize:
// the count (CArchive::WriteCount), then the elements.
class CObArray : public CArray<CObject*, CObject*> {
    ZV_DECLARE_SERIAL(CObArray)
public:
    CObArray() = default;
    void Serialize(CArchive& ar) override;           // each element as an object reference
};

class CPtrArray : public CArray<void*, void*> {
    ZV_DECLARE_DYNAMIC(CPtrArray)
public:
    CPtrArray() = default;
};

class CDWordArray : public CArray<DWORD, DWORD> {
    ZV_DECLARE_SERIAL(CDWordArray)
public:
    CDWordArray() = default;
    void Serialize(CArchive& ar) override;
};

class CWordArray : public CArray<WORD, WORD> {
    ZV_DECLARE_SERIAL(CWordArray)
public:
    CWordArray() = default;
    void Serialize(CArchive& ar) override;
};

class CByteArray : public CArray<BYTE, BYTE> {
    ZV_DECLARE_SERIAL(CByteArray)
public:
    CByteArray() = default;
    void Serialize(CArchive& ar) override;
};

class CUIntArray : public CArray<UINT, UINT> {
    ZV_DECLARE_DYNAMIC(CUIntArray)
public:
    CUIntArray() = default;
};

class CStringArray : public CArray<CString, const CString&> {
    ZV_DECLARE_SERIAL(CStringArray)
public:
    CStringArray() = default;
    void Serialize(CArchive& ar) override;
};

// A doubly linked list of values. A POSITION is a node of the list; positions stay valid until their
// node is removed. A position of another list, or a null position where a node is required, throws
// CInvalidArgException.
// Nodes come from blocks the list allocates, as the class library's lists do: the first block holds
// blockSize nodes and each later one twice the one before, up to 64 times blockSize. A removed node
// goes to the list's free nodes, and the blocks go when the list becomes empty. Under AddressSanitizer
// every node is allocated by itself, so that a removed node read again is reported.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
    struct Node : __POSITION {
        Node* next;
        Node* prev;
        const CList* owner;
        TYPE data;
    };

public:
    explicit CList(int blockSize = 10) : m_blockSize(blockSize > 0 ? blockSize : 10) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    TYPE& GetHead() { return NonEmpty(m_head)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_head)->data; }
    TYPE& GetTail() { return NonEmpty(m_tail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_tail)->data; }

    TYPE RemoveHead()
    {
        Node* node = NonEmpty(m_head);
        TYPE value = std::move(node->data);
        Unlink(node);
        return value;
    }
    TYPE RemoveTail()
    {
        Node* node = NonEmpty(m_tail);
        TYPE value = std::move(node->data);
        Unlink(node);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return Link(newElement, nullptr, m_head); }
    POSITION AddTail(ARG_TYPE newElement) { return Link(newElement, m_tail, nullptr); }
    // Adds the elements of another list (which may be this list), keeping their order.
    void AddHead(const CList* newList)
    {
        if (newList == nullptr)
            AfxThrowInvalidArgException();
        Node* oldHead = m_head;
        int n = newList->m_count;
        Node* from = newList->m_head;
        for (int i = 0; i < n; i++, from = from->next)
            Link(from->data, oldHead ? oldHead->prev : m_tail, oldHead);
    }
    void AddTail(const CList* newList)
    {
        if (newList == nullptr)
            AfxThrowInvalidArgException();
        int n = newList->m_count;
        Node* from = newList->m_head;
        for (int i = 0; i < n; i++, from = from->next)
            Link(from->data, m_tail, nullptr);
    }

    // Moves every node of other, in order, to the tail of this list, leaving other empty: no node is
    // copied, and the moved nodes' positions become positions of this list.
    void MoveTail(CList* other)
    {
        if (other == nullptr)
            AfxThrowInvalidArgException();
        if (other == this || other->m_head == nullptr)
            return;
        for (Node* node = other->m_head; node; node = node->next)
            node->owner = this;
        other->m_head->prev = m_tail;
        (m_tail ? m_tail->next : m_head) = other->m_head;
        m_tail = other->m_tail;
        m_count += other->m_count;
        other->m_head = other->m_tail = nullptr;
        other->m_count = 0;
        TakeBlocks(*other);
    }

    void RemoveAll()
    {
        Node* node = m_head;
        while (node) {
            Node* next = node->next;
            DestroyNode(node);
            node = next;
        }
        m_head = m_tail = nullptr;
        m_count = 0;
        FreeBlocks();
    }

    POSITION GetHeadPosition() const { return m_head; }
    POSITION GetTailPosition() const { return m_tail; }
    // Returns the element at position and moves position to the next (previous) node, null at the end.
    TYPE& GetNext(POSITION& position)
    {
        Node* node = Own(position);
        position = node->next;
        return node->data;
    }
    const TYPE& GetNext(POSITION& position) const
    {
        Node* node = Own(position);
        position = node->next;
        return node->data;
    }
    TYPE& GetPrev(POSITION& position)
    {
        Node* node = Own(position);
        position = node->prev;
        return node->data;
    }
    const TYPE& GetPrev(POSITION& position) const
    {
        Node* node = Own(position);
        position = node->prev;
        return node->data;
    }
    TYPE& GetAt(POSITION position) { return Own(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Own(position)->data; }
    void SetAt(POSITION position, ARG_TYPE newElement) { Own(position)->data = newElement; }
    void RemoveAt(POSITION position) { Unlink(Own(position)); }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddHead(newElement);
        Node* node = Own(position);
        return Link(newElement, node->prev, node);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddTail(newElement);
        Node* node = Own(position);
        return Link(newElement, node, node->next);
    }

    // The first node after startAfter (from the head when null) that holds searchValue; null if none.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        Node* node = startAfter ? Own(startAfter)->next : m_head;
        for (; node; node = node->next)
            if (node->data == searchValue)
                return node;
        return nullptr;
    }
    // The node of the given zero-based index; null when the index is outside the list.
    POSITION FindIndex(int index) const
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        Node* node = m_head;
        while (index-- > 0)
            node = node->next;
        return node;
    }

private:
    Node* NonEmpty(Node* node) const
    {
        if (node == nullptr)
            AfxThrowInvalidArgException();
        return node;
    }
    Node* Own(POSITION position) const
    {
        Node* node = static_cast<Node*>(position);
        if (node == nullptr || node->owner != this)
            AfxThrowInvalidArgException();
        return node;
    }
    POSITION Link(ARG_TYPE value, Node* prev, Node* next)
    {
        Node* node = ::new (NodeMemory()) Node{{}, next, prev, this, value};
        (prev ? prev->next : m_head) = node;
        (next ? next->prev : m_tail) = node;
        m_count++;
        return node;
    }
    void Unlink(Node* node)
    {
        (node->prev ? node->prev->next : m_head) = node->next;
        (node->next ? node->next->prev : m_tail) = node->prev;
        m_count--;
        DestroyNode(node);
        if (m_count == 0)
            FreeBlocks();
    }

#if defined(__SANITIZE_ADDRESS__)
    void* NodeMemory() { return ::operator new(sizeof(Node)); }
    void DestroyNode(Node* node)
    {
        node->~Node();
        ::operator delete(node);
    }
    void FreeBlocks() {}
    void TakeBlocks(CList&) {}
#else
    // The storage of a free node: the next free one.
    struct FreeSlot {
        FreeSlot* next;
    };
    // A block's header; its nodes follow it.
    struct alignas(Node) Block {
        Block* next;
    };
    static_assert(sizeof(Node) >= sizeof(FreeSlot) && alignof(Node) >= alignof(FreeSlot));

    // Storage for one node: a free one, or the first of a new block whose others become free.
    void* NodeMemory()
    {
        if (m_free == nullptr) {
            const int nodes = m_blockSize << (m_blocksMade < 6 ? m_blocksMade : 6);
            Block* block = static_cast<Block*>(::operator new(sizeof(Block) + sizeof(Node) * (size_t)nodes));
            block->next = m_blocks;
            m_blocks = block;
            ++m_blocksMade;
            unsigned char* first = reinterpret_cast<unsigned char*>(block + 1);
            for (int i = nodes - 1; i >= 0; --i)
                m_free = ::new (first + sizeof(Node) * (size_t)i) FreeSlot{m_free};
        }
        FreeSlot* slot = m_free;
        m_free = slot->next;
        return slot;
    }
    void DestroyNode(Node* node)
    {
        node->~Node();
        m_free = ::new (static_cast<void*>(node)) FreeSlot{m_free};
    }
    // The blocks and free nodes of other become this list's (its nodes in use moved here already).
    void TakeBlocks(CList& other)
    {
        while (other.m_blocks) {
            Block* block = other.m_blocks;
            other.m_blocks = block->next;
            block->next = m_blocks;
            m_blocks = block;
        }
        while (other.m_free) {
            FreeSlot* slot = other.m_free;
            other.m_free = slot->next;
            slot->next = m_free;
            m_free = slot;
        }
        if (other.m_blocksMade > m_blocksMade)
            m_blocksMade = other.m_blocksMade;
        other.m_blocksMade = 0;
    }
    // Every block goes; only while no node is in use.
    void FreeBlocks()
    {
        while (m_blocks) {
            Block* next = m_blocks->next;
            ::operator delete(m_blocks);
            m_blocks = next;
        }
        m_free = nullptr;
        m_blocksMade = 0;
    }

    Block* m_blocks = nullptr;
    FreeSlot* m_free = nullptr;
    int m_blocksMade = 0;
#endif

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
    int m_blockSize;
};

// The typed lists. A list never deletes the objects its elements point to.
class CObList : public CList<CObject*, CObject*> {
    ZV_DECLARE_SERIAL(CObList)
public:
    explicit CObList(int blockSize = 10) : CList(blockSize) {}
    // The count, then each element as an object reference; loading appends to the list.
    void Serialize(CArchive& ar) override;
};

class CPtrList : public CList<void*, void*> {
    ZV_DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(int blockSize = 10) : CList(blockSize) {}
};

class CStringList : public CList<CString, const CString&> {
    ZV_DECLARE_DYNAMIC(CStringList)
public:
    explicit CStringList(int blockSize = 10) : CList(blockSize) {}
};
