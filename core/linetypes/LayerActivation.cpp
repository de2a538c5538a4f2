// CLayerActivation: the default layers, the table's archive record, lookups, rearranging and
// merging. The reader of the DXF LAYER table is in core/dxf/LayerActivationDxf.cpp.
#include "core/linetypes/LayerActivation.h"

#include "core/geometry/Constants.h"
#include "core/hostlink/ArchiveVersion.h"
#include "core/linetypes/LTypeArray.h"
#include "platform/base/Archive.h"

#include <algorithm>
#include <memory>

ZV_IMPLEMENT_SERIAL(CLayerActivation, CObject, 1)

namespace {

// The table record carries the active layer and two host settings from version 300 on, the third
// host setting from 304 on.
constexpr int kTableRecordActiveVersion = 300;
constexpr int kTableRecordThirdSettingVersion = 304;

// The names of a new drawing's layer of that number (from 1).
CString NewLayerName(int number)
{
    CString name;
    name.Format("レイヤ%d", number);
    return name;
}

CString NewLayerExportName(int number)
{
    CString name;
    name.Format("LAYER%d", number);
    return name;
}

}  // namespace

CLayerActivation::CLayerActivation()
{
    for (int number = 1; number <= kLayerCount; ++number)
        AddNewLayer(NewLayerName(number), NewLayerExportName(number));
}

CLayerActivation::~CLayerActivation()
{
    DeleteAll();
}

void CLayerActivation::Serialize(CArchive& ar)
{
    const int version = GetArchiveVersion();
    if (ar.IsStoring()) {
        ar << (int)GetCount();
        for (POSITION pos = m_layers.GetHeadPosition(); pos != nullptr;)
            static_cast<CLayer*>(m_layers.GetNext(pos))->Serialize(ar);
        if (version >= kTableRecordActiveVersion)
            ar << m_active << m_hostSetting1 << m_hostSetting2;
        if (version >= kTableRecordThirdSettingVersion)
            ar << m_hostSetting3;
    } else {
        DeleteAll();
        int count = 0;
        ar >> count;
        // A damaged count cannot run away: every record takes at least one byte, so the archive
        // reports the end of the data first.
        for (int i = 0; i < count; ++i) {
            auto layer = std::make_unique<CLayer>("LAYER");
            layer->Serialize(ar);
            AddNewLayer(layer.release());
        }
        if (version >= kTableRecordActiveVersion)
            ar >> m_active >> m_hostSetting1 >> m_hostSetting2;
        if (version >= kTableRecordThirdSettingVersion)
            ar >> m_hostSetting3;
    }
}

void CLayerActivation::SetVisible(int index, int flag)
{
    if (CLayer* layer = GetLayer(index))
        layer->m_visible = flag;
}

void CLayerActivation::SetEnable(int index, int flag)
{
    if (CLayer* layer = GetLayer(index))
        layer->m_enable = flag;
}

int CLayerActivation::IsVisible(int index)
{
    if (index == m_active)
        return 1;
    const CLayer* layer = GetLayer(index);
    return layer != nullptr ? layer->m_visible : 0;
}

int CLayerActivation::IsEnable(int index)
{
    if (index == m_active)
        return 1;
    const CLayer* layer = GetLayer(index);
    return layer != nullptr ? layer->m_enable : 0;
}

int CLayerActivation::AddNewLayer(CString name, CString exportName)
{
    // The export name set here is the new layer's own: a lookup that was current stays current with
    // the layer added to it, so that adding layers one by one and looking each name up (a DXF file's
    // table filled up to the host's count) costs one entry a layer, not the whole table again.
    const bool lookupCurrent = m_byExportNameValid && m_lookupExportNameChanges == CLayer::GetExportNameChanges();
    auto layer = std::make_unique<CLayer>(name);
    layer->SetExportName(exportName);
    if (lookupCurrent)
        m_lookupExportNameChanges = CLayer::GetExportNameChanges();
    return Append(layer.release());
}

int CLayerActivation::AddNewLayer(CLayer* layer)
{
    return Append(layer);
}

int CLayerActivation::Append(CLayer* layer)
{
    if (layer == nullptr)
        return GetCount();
    const int index = GetCount();
    layer->m_id = index;
    m_layers.AddTail(layer);
    if (m_byIndexValid)
        m_byIndex.push_back(layer);
    else
        m_byExportNameValid = false;
    if (m_byExportNameValid && m_lookupExportNameChanges == CLayer::GetExportNameChanges())
        m_byExportName.emplace(layer->m_exportName.str(), index);   // the first of a name stays
    else
        m_byExportNameValid = false;
    return GetCount();
}

void CLayerActivation::DeleteAll()
{
    while (!m_layers.IsEmpty())
        delete static_cast<CLayer*>(m_layers.RemoveTail());
    LayersChanged();
}

void CLayerActivation::EnsureIndexLookup()
{
    if (m_byIndexValid)
        return;
    m_byIndex.clear();
    m_byIndex.reserve((size_t)GetCount());
    for (POSITION pos = m_layers.GetHeadPosition(); pos != nullptr;)
        m_byIndex.push_back(static_cast<CLayer*>(m_layers.GetNext(pos)));
    m_byIndexValid = true;
}

void CLayerActivation::EnsureExportNameLookup()
{
    if (m_byExportNameValid && m_lookupExportNameChanges == CLayer::GetExportNameChanges())
        return;
    EnsureIndexLookup();
    m_byExportName.clear();
    for (size_t index = 0; index < m_byIndex.size(); ++index)
        m_byExportName.emplace(m_byIndex[index]->m_exportName.str(), (int)index);
    m_byExportNameValid = true;
    m_lookupExportNameChanges = CLayer::GetExportNameChanges();
}

int CLayerActivation::IsSameName(CString name)
{
    return GetLayer(name) != nullptr ? 1 : 0;
}

CLayer* CLayerActivation::GetLayer(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    EnsureIndexLookup();
    return m_byIndex[(size_t)index];
}

CLayer* CLayerActivation::GetLayer(CString name)
{
    for (POSITION pos = m_layers.GetHeadPosition(); pos != nullptr;) {
        auto* layer = static_cast<CLayer*>(m_layers.GetNext(pos));
        if (layer->m_name == name)
            return layer;
    }
    return nullptr;
}

int CLayerActivation::GetLayerIndex(CString exportName)
{
    EnsureExportNameLookup();
    auto found = m_byExportName.find(exportName.str());
    return found != m_byExportName.end() ? found->second : -1;
}

void CLayerActivation::SetSequentialID()
{
    int index = 0;
    for (POSITION pos = m_layers.GetHeadPosition(); pos != nullptr; ++index)
        static_cast<CLayer*>(m_layers.GetNext(pos))->m_id = index;
}

void CLayerActivation::SetLayerCaption(int index, CString name)
{
    if (CLayer* layer = GetLayer(index)) {
        layer->m_name = name;
        layer->MakeShortName(kShortNameBytes);
    }
}

void CLayerActivation::RenameLayer(int index, CString name)
{
    CLayer* layer = GetLayer(index);
    if (layer == nullptr)
        return;
    const bool lookupCurrent = m_byExportNameValid && m_lookupExportNameChanges == CLayer::GetExportNameChanges();
    const std::string oldName = layer->m_exportName.str();
    layer->m_name = name;
    layer->SetExportName(name);
    layer->MakeShortName(kShortNameBytes);
    if (!lookupCurrent)
        return;
    m_lookupExportNameChanges = CLayer::GetExportNameChanges();
    // The old name now leads to the next layer of that name, if one follows; the new one to this layer
    // unless one before it has that name.
    if (auto old = m_byExportName.find(oldName); old != m_byExportName.end() && old->second == index) {
        m_byExportName.erase(old);
        for (size_t later = (size_t)index + 1; later < m_byIndex.size(); ++later) {
            if (m_byIndex[later]->m_exportName.str() == oldName) {
                m_byExportName.emplace(oldName, (int)later);
                break;
            }
        }
    }
    int& first = m_byExportName.try_emplace(name.str(), index).first->second;
    first = std::min(first, index);
}

bool CLayerActivation::IsAsNew(int index)
{
    const CLayer* layer = GetLayer(index);
    return layer != nullptr && layer->m_name == NewLayerName(index + 1) &&
           layer->m_exportName == NewLayerExportName(index + 1);
}

void CLayerActivation::CopySettings(CLayerActivation* other)
{
    if (other == nullptr || other == this)
        return;
    // Only the indexes both tables have: a shorter source leaves the remaining layers as they are.
    POSITION mine = m_layers.GetHeadPosition();
    POSITION theirs = other->m_layers.GetHeadPosition();
    while (mine != nullptr && theirs != nullptr) {
        auto* target = static_cast<CLayer*>(m_layers.GetNext(mine));
        const auto* source = static_cast<const CLayer*>(other->m_layers.GetNext(theirs));
        target->m_id = source->m_id;
        target->m_name = source->m_name;
        target->m_visible = source->m_visible;
        target->m_enable = source->m_enable;
        target->m_dxfLTypeIndex = source->m_dxfLTypeIndex;
        target->m_dependLTypeId = source->m_dependLTypeId;
        target->SetExportName(source->m_exportName);
        target->MakeShortName(kShortNameBytes);
    }
    // The active layer must name a layer of this table.
    if (other->m_active >= 0 && other->m_active < GetCount())
        m_active = other->m_active;
    m_hostSetting1 = other->m_hostSetting1;
    m_hostSetting2 = other->m_hostSetting2;
    m_hostSetting3 = other->m_hostSetting3;
}

void CLayerActivation::MovePos(int from, int to)
{
    if (from < 0 || to < 0 || from == to || from >= kLayerCount || to >= kLayerCount)
        return;
    if (from >= GetCount() || to >= GetCount())
        return;
    POSITION target = m_layers.FindIndex(to);
    POSITION moving = m_layers.FindIndex(from);
    CObject* layer = m_layers.GetAt(moving);
    m_layers.RemoveAt(moving);
    if (from < to)
        m_layers.InsertAfter(target, layer);
    else
        m_layers.InsertBefore(target, layer);
    LayersChanged();
}

void CLayerActivation::AddLayerActivation(CLayerActivation* other)
{
    if (other == nullptr)
        return;
    SetSequentialID();
    int count = GetCount();
    for (POSITION pos = other->m_layers.GetHeadPosition(); pos != nullptr;) {
        auto* layer = static_cast<CLayer*>(other->m_layers.GetNext(pos));
        if (const CLayer* known = GetLayer(layer->m_name)) {
            layer->m_id = known->m_id;
        } else if (count < kLayerCount) {
            ++count;
            AddNewLayer(layer->m_name, CString());
        }
    }
}
