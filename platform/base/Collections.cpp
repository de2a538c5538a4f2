// Run-time classes of the collections, and the archive records of those that documents store.
#include "platform/base/Collections.h"

#include "platform/base/Archive.h"

namespace {

// The count, then every element with the archive's own encoding. Loading replaces the contents and
// appends the elements as they arrive, so that a damaged count ends in endOfFile, never in a huge
// allocation up front.
template <class Element, class Array>
void SerializeElements(Array& array, CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD)array.GetSize());
        for (int i = 0; i < array.GetSize(); i++)
            ar << array[i];
    } else {
        DWORD count = ar.ReadCount();
        array.RemoveAll();
        for (DWORD i = 0; i < count; i++) {
            Element element;
            ar >> element;
            array.Add(element);
        }
    }
}

} // namespace

ZV_IMPLEMENT_SERIAL(CObArray, CObject, 0)
ZV_IMPLEMENT_DYNAMIC(CPtrArray, CObject)
ZV_IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
ZV_IMPLEMENT_SERIAL(CWordArray, CObject, 0)
ZV_IMPLEMENT_SERIAL(CByteArray, CObject, 0)
ZV_IMPLEMENT_DYNAMIC(CUIntArray, CObject)
ZV_IMPLEMENT_SERIAL(CStringArray, CObject, 0)
ZV_IMPLEMENT_SERIAL(CObList, CObject, 0)
ZV_IMPLEMENT_DYNAMIC(CPtrList, CObject)
ZV_IMPLEMENT_DYNAMIC(CStringList, CObject)

void CObArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeElements<CObject*>(*this, ar);
}

void CDWordArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeElements<DWORD>(*this, ar);
}

void CWordArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeElements<WORD>(*this, ar);
}

void CByteArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeElements<BYTE>(*this, ar);
}

void CStringArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeElements<CString>(*this, ar);
}

void CObList::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD)GetCount());
        for (POSITION pos = GetHeadPosition(); pos != nullptr;)
            ar << GetNext(pos);
    } else {
        // Loading appends to what the list holds already.
        DWORD count = ar.ReadCount();
        for (DWORD i = 0; i < count; i++) {
            CObject* element;
            ar >> element;
            AddTail(element);
        }
    }
}
