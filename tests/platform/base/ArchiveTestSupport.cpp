// Helpers of the archive and collection tests: the counted serial classes.
#include "ArchiveTestSupport.h"

namespace archive_test {

// A function-local static is built on first use, so a test object can register itself however
// early it is constructed.
std::set<CObject*>& LiveObjects()
{
    static std::set<CObject*> live;
    return live;
}

void DeleteLiveObjects()
{
    // Each delete runs the base destructor, which erases the object from this set. begin() is
    // therefore fetched anew, as a held iterator would dangle.
    while (!LiveObjects().empty())
        delete *LiveObjects().begin();
}

ZV_IMPLEMENT_DYNAMIC(CArcTestBase, CObject)
ZV_IMPLEMENT_SERIAL(CArcTestItem, CArcTestBase, 1)
ZV_IMPLEMENT_SERIAL(CArcTestDerived, CArcTestItem, 1)
ZV_IMPLEMENT_SERIAL(CArcTestOther, CArcTestBase, 3)
ZV_IMPLEMENT_SERIAL(CArcTestEmpty, CArcTestBase, 1)
ZV_IMPLEMENT_SERIAL(CArcTestNode, CArcTestBase, 1)

void CArcTestItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_value << m_name;
    else
        ar >> m_value >> m_name;
}

void CArcTestDerived::Serialize(CArchive& ar)
{
    // The inherited fields go first in both directions, so loading reads them in stored order.
    CArcTestItem::Serialize(ar);
    if (ar.IsStoring())
        ar << m_extra;
    else
        ar >> m_extra;
}

void CArcTestOther::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_word;
    else
        ar >> m_word;
}

void CArcTestNode::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_child;
    else
        ar >> m_child;
    m_list.Serialize(ar);
}

} // namespace archive_test
