// The archive version of a list record's entities, asked once per list, the entities made for it, and the
// reading of lists whose holder owns the entities it reads.
#include "core/entities/ListRecord.h"

#include "core/entities/Arc.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/PointMark.h"
#include "core/entities/Spline.h"
#include "core/entities/Text.h"
#include "core/hostlink/ArchiveVersion.h"
#include "platform/base/Exception.h"

namespace {

// The innermost list record being read or written on this thread.
thread_local const CListRecordScope* t_innermost = nullptr;

// Placeholder properties: those of an entity made without a view. The entity record sets all four (and
// the fill colour and name where its version has them, which keep their defaults otherwise, as after the
// default constructor).
constexpr int kPlaceholderLineType = 0;
constexpr int kPlaceholderLayer = 0;
constexpr int kPlaceholderScale = 1;
constexpr int kPlaceholderGroup = 0;

template <class Entity>
CObject* MakeWithPlaceholders()
{
    return new Entity(kPlaceholderLineType, kPlaceholderLayer, kPlaceholderScale, kPlaceholderGroup);
}

// The entities made here differ from their default construction only in the properties the view gives,
// which their records overwrite; any other class (a closed spline has no constructor that takes the
// properties) is made by its own factory.
CObject* MakeEntityOfRecord(const CRuntimeClass* cls)
{
    if (cls == RUNTIME_CLASS(CLine))
        return MakeWithPlaceholders<CLine>();
    if (cls == RUNTIME_CLASS(CArc))
        return MakeWithPlaceholders<CArc>();
    if (cls == RUNTIME_CLASS(CEllipse))
        return MakeWithPlaceholders<CEllipse>();
    if (cls == RUNTIME_CLASS(CSpline))
        return MakeWithPlaceholders<CSpline>();
    if (cls == RUNTIME_CLASS(CText))
        return MakeWithPlaceholders<CText>();
    if (cls == RUNTIME_CLASS(CMarkPoint))
        return CMarkPoint::WithProperties(kPlaceholderLineType, kPlaceholderLayer, kPlaceholderScale,
                                          kPlaceholderGroup);
    if (cls == RUNTIME_CLASS(CPointMark))
        return MakeWithPlaceholders<CPointMark>();
    return nullptr;
}

} // namespace

CListRecordScope::CListRecordScope(CArchive& ar)
    : m_archive(&ar), m_outer(t_innermost), m_outerMaker(ar.GetObjectMaker()), m_version(VersionOf(ar))
{
    if (ar.IsLoading())
        ar.SetObjectMaker(&MakeEntityOfRecord);
    t_innermost = this;
}

CListRecordScope::~CListRecordScope()
{
    t_innermost = m_outer;
    m_archive->SetObjectMaker(m_outerMaker);
}

int CListRecordScope::VersionOf(const CArchive& ar)
{
    if (t_innermost != nullptr && t_innermost->m_archive == &ar)
        return t_innermost->m_version;
    return GetArchiveVersion();
}

CObject* ReadNewObject(CArchive& ar, const CRuntimeClass* cls)
{
    const DWORD mapped = ar.GetMapCount();
    CObject* object = ar.ReadObject(cls);
    if (object == nullptr)
        throw CArchiveException(CArchiveException::badClass);
    if (ar.GetMapCount() == mapped)     // only a back-reference leaves the count alone
        throw CArchiveException(CArchiveException::badIndex);
    return object;
}

void LoadOwnedEntities(CArchive& ar, CMyObList& list)
{
    const CListRecordScope listRecord(ar);
    const int countBefore = list.GetCount();
    try {
        const DWORD count = ar.ReadCount();
        for (DWORD i = 0; i < count; ++i)
            list.AddTail(ReadNewObject(ar, RUNTIME_CLASS(CStroke)));
    } catch (...) {
        while (list.GetCount() > countBefore)
            delete static_cast<CStroke*>(list.RemoveTail());
        throw;
    }
}
