// CLayerActivation, a drawing's layer table: the layers in order, the active layer and three
// settings the host keeps with the table; its archive record, the DXF LAYER table reader and the
// merging of tables by name.
#pragma once

#include "core/linetypes/Layer.h"
#include "platform/base/Collections.h"

#include <string>
#include <unordered_map>
#include <vector>

class CLTypeArray;

class CLayerActivation : public CObject {
    ZV_DECLARE_SERIAL(CLayerActivation)
public:
    // The default table: kLayerCount layers "レイヤ1".. shown and "LAYER1".. exported; layer 0 active.
    CLayerActivation();
    // Deletes every layer.
    ~CLayerActivation() override;
    CLayerActivation(const CLayerActivation&) = delete;
    CLayerActivation& operator=(const CLayerActivation&) = delete;

    // Layer count and the layers, then from version 300 on the active layer and the first two host
    // settings, from version 304 on the third.
    void Serialize(CArchive& ar) override;

    int GetCount() const { return m_layers.GetCount(); }
    int GetActive() const { return m_active; }
    void SetActive(int index) { m_active = index; }
    // Set a flag of the layer at index; nothing happens when there is none.
    void SetVisible(int index, int flag);
    void SetEnable(int index, int flag);
    // 1 for the active layer whatever its flag; otherwise the layer's flag, 0 when there is no layer.
    int IsVisible(int index);
    int IsEnable(int index);

    // Appends a layer; both return the layer count. A null layer is not appended; an appended one
    // belongs to the table and gets its position as id.
    int AddNewLayer(CString name, CString exportName);
    int AddNewLayer(CLayer* layer);
    // Deletes every layer, last first.
    void DeleteAll();

    int IsSameName(CString name);
    // The layer at index, null outside the table.
    CLayer* GetLayer(int index);
    // The first layer of that name (exact), null when none.
    CLayer* GetLayer(CString name);
    // Index of the first layer of that export name, -1 when none.
    int GetLayerIndex(CString exportName);
    void SetSequentialID();
    // Renames the layer at index (its short name is made anew, its export name kept).
    void SetLayerCaption(int index, CString name);
    // Gives the layer at index name as its name and its export name, as a DXF LAYER table entry of that
    // name does (its short name made anew); a lookup that was current stays so.
    void RenameLayer(int index, CString name);
    // Whether the layer at index is still named as a new drawing's layer there is.
    bool IsAsNew(int index);
    // Takes the layer settings of other's layers at the same indexes, as far as both tables reach,
    // then other's active layer (when it is a layer of this table) and host settings.
    void CopySettings(CLayerActivation* other);
    // Moves the layer at from to just after (from < to) or just before (from > to) the layer at to.
    // Ids stay until SetSequentialID. Nothing happens for indexes outside the table or beyond the
    // kLayerCount-th layer.
    void MovePos(int from, int to);
    // Appends the layers of other whose names this table lacks (up to kLayerCount layers); other's
    // layers with a known name take the id of that layer here.
    void AddLayerActivation(CLayerActivation* other);
    // Replaces the layers by those of a DXF LAYER table; the line types they bring replace those of
    // lineTypes. maxLayers >= 1 takes at most that many and fills up to it with "LAYER%d" layers.
    void SetFromDxf(CStdioFile* file, CLTypeArray* lineTypes, CString& value, int maxLayers);

    // Settings the host keeps with the table; this library only stores, loads and copies them.
    int m_hostSetting1 = 1;
    int m_hostSetting2 = 1;
    int m_hostSetting3 = 0;

private:
    // The lookups by index and by export name, so that each takes constant time: the first is made
    // from the list when first needed after a change of the list, the second also after a change of
    // any layer's export name.
    void LayersChanged() { m_byIndexValid = m_byExportNameValid = false; }
    // Adds layer at the end, the lookups that are current kept so with it.
    int Append(CLayer* layer);
    void EnsureIndexLookup();
    void EnsureExportNameLookup();

    int m_active = 0;
    CObList m_layers{10};
    bool m_byIndexValid = false;
    bool m_byExportNameValid = false;
    unsigned long long m_lookupExportNameChanges = 0;
    std::vector<CLayer*> m_byIndex;
    std::unordered_map<std::string, int> m_byExportName;   // the first layer of each export name
};
