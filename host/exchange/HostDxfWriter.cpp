// The host's DXF output: every entity of a drawing view writes itself into a new DWG/DXF database,
// which formats each entity for the file as the next comes and then writes the file around them.
#include "host/exchange/HostDxfWriter.h"

#include "core/document/ObjManage.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/Stroke.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType2.h"
#include "host/HostDrawingSummary.h"
#include "host/HostFileErrors.h"
#include "host/HostView.h"
#include "host/exchange/DxfArguments.h"
#include "platform/base/Exception.h"
#include "platform/base/FileWriter.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbLayerTable.h"
#include "platform/dwg/OdDbSymbolTableRecord.h"
#include "platform/dwg/OdError.h"
#include "platform/dwg/OdString.h"

#include <map>
#include <new>
#include <string>
#include <string_view>

namespace {

// The longest layer name a DXF file holds, in UTF-16 units.
constexpr std::size_t kMaxDxfNameLength = 255;
// What stands for a character a DXF name cannot hold.
constexpr char16_t kNameReplacement = u'_';

// A layer name that a DXF file can hold: characters it cannot (controls, < > / \ " : ; ? * | , = `,
// and those that have no Shift-JIS form or that were no valid Shift-JIS to begin with) become "_",
// and a name longer than a DXF name is cut. A name of a drawing read from elsewhere may hold any of
// them; "0" when nothing usable is left.
CString DxfLayerName(const CString& name)
{
    if (OdDbSymbolTableRecord::isValidName(OdString(name)))
        return name;
    constexpr std::u16string_view forbidden = u"<>/\\\":;?*|,=`\uFFFD";
    std::u16string text = OdString(name).str();
    for (char16_t& c : text) {
        if (c < 0x20 || c == 0x7F || forbidden.find(c) != std::u16string_view::npos)
            c = kNameReplacement;
    }
    if (text.size() > kMaxDxfNameLength) {
        text.resize(kMaxDxfNameLength);
        if (text.back() >= 0xD800 && text.back() <= 0xDBFF)   // half of a character
            text.pop_back();
    }
    // Characters without a Shift-JIS form come back from it as '?'.
    std::string cp932 = OdString(text).toCp932();
    for (char& c : cp932) {
        if (c == '?')
            c = static_cast<char>(kNameReplacement);
    }
    CString result(cp932.c_str());
    return OdDbSymbolTableRecord::isValidName(OdString(result)) ? result : CString("0");
}

// The name an entity's layer is written under: its export name, else its name, made fit for a DXF
// file; "0" without a layer.
CString ExportNameOfLayer(CLayerActivation* layers, int index)
{
    CLayer* layer = layers ? layers->GetLayer(index) : nullptr;
    if (layer == nullptr)
        return "0";
    CString name = layer->GetExportName();
    return DxfLayerName(name.IsEmpty() ? layer->m_name : name);
}

// The name a layer's line type was read under, while its dashes are still that name's and the name fits
// a DXF file; empty for the others, which go out under their style's name.
CString LayerLinetypeName(const CLineType2& lineType)
{
    const CString& name = lineType.m_dxfName;
    if (name.IsEmpty() || CLineType::GetLTypeFromDxf(name) != lineType.m_style ||
        !OdDbSymbolTableRecord::isValidName(OdString(name)))
        return CString();
    return name;
}

// The layers the entities were written on, with the colour and line type of their entities that follow
// them (written "by layer"), so that those entities keep their look in the file. A solid line type
// leaves the database's "Continuous".
void AddLayers(OdDbDatabase& db, CLayerActivation* layers, CLTypeArray* lineTypes,
               const std::map<int, CString>& namesUsed)
{
    if (layers == nullptr || lineTypes == nullptr)
        return;
    OdDbLayerTablePtr table = db.getLayerTableId().safeOpenObject(OdDb::kForWrite);
    for (const auto& [index, layerName] : namesUsed) {
        CLayer* layer = layers->GetLayer(index);
        CLineType2* lineType = layer ? lineTypes->GetLtype(layer->GetDependLinetypeId()) : nullptr;
        if (lineType == nullptr)
            continue;
        const OdString name(layerName);
        OdDbLayerTableRecordPtr record;
        if (table->getAt(name).isNull()) {
            record = OdDbLayerTableRecord::createObject();
            record->setName(name);
            table->add(record);
        } else {
            record = table->getAt(name, OdDb::kForWrite);
        }
        const int colour = CStroke::DxfColourOf(*lineType);
        record->setColorIndex((OdUInt16)(colour == 0 ? 7 : colour));
        const CString linetype = CStroke::DxfLinetypeNameOf(*lineType);
        if (linetype.IsEmpty() || linetype == "CONTINUOUS")
            continue;
        const CString own = LayerLinetypeName(*lineType);
        if (own.IsEmpty()) {
            record->setLinetype(OdString(linetype));
            continue;
        }
        db.addLinetypeLike(OdString(own), OdString(linetype));
        record->setLinetype(OdString(own));
    }
}

// The file named path, written into out when given, else into a file of its own replacing path.
bool WriteDxf(CHostView* view, const char* path, FileWriter* out, int scale, double unitFactor, CString& error,
              const HostProgress& progress)
{
    CObjManage* manage = view ? view->GetManage() : nullptr;
    if (!CheckDxfArguments(path, manage != nullptr, "no drawing to write", scale, unitFactor, error))
        return false;

    CLTypeArray* lineTypes = view->GetLineTypes();
    CLayerActivation* layers = view->GetLayers();
    // Looking an entity's line type up moves the table's current index; it is put back afterwards.
    const int currentLineType = lineTypes ? lineTypes->GetCurrent() : 0;
    const DxfUnitFactorScope unitFactorScope(unitFactor);
    bool written = false;
    try {
        OdDbDatabasePtr db = OdDbDatabase::createObject();
        // Only the file is wanted: each entity goes into it as the next comes, and the calls are not kept.
        db->setStreamedOutput(path);
        CDPoint paperOrigin(0.0, 0.0);
        CDPoint outputOrigin(0.0, 0.0);
        CMyObList* list = manage->GetStrokeList();
        const std::uint64_t total = (std::uint64_t)list->GetCount();
        std::uint64_t done = 0;
        std::uint64_t index = 0;
        bool refused = false;
        // Looking a layer up by index walks the table: each layer's name is made once.
        std::map<int, CString> layerNames;
        auto layerNameOf = [&](int index) -> const CString& {
            auto known = layerNames.find(index);
            if (known == layerNames.end())
                known = layerNames.emplace(index, ExportNameOfLayer(layers, index)).first;
            return known->second;
        };
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr && !refused;) {
            auto* entity = static_cast<CStroke*>(list->GetNext(pos));
            if (entity == nullptr)
                continue;
            CLineType2* lineType = entity->GetLineTypeObj(view);
            ++index;
            // The database refuses values a DXF file cannot hold (a coordinate that is no number or
            // is out of range after scaling): the file is then not written at all.
            try {
                entity->WriteDxf(db, (double)scale, &paperOrigin, &outputOrigin,
                                 layerNameOf(entity->GetProperty(kPropLayer)), nullptr, lineType);
            } catch (const OdError& e) {
                error.Format("%s: entity %llu (%s) holds values a DXF file cannot (%s)", path,
                             (unsigned long long)index, EntityKindName(entity).c_str(), e.description().c_str());
                refused = true;
            }
            if (progress && ++done % kProgressEveryEntities == 0)
                progress(done, total);
        }
        if (!refused) {
            AddLayers(*db, layers, lineTypes, layerNames);
            if (out != nullptr)
                db->writeFile(*out);
            else
                db->writeFile(path);
            if (progress)
                progress(total, total);
            written = true;
        }
    } catch (const CFileException& e) {
        error.Format("%s: %s", path, DescribeFileFailure(e));
    } catch (const CMemoryException&) {
        error.Format("%s: %s", path, DescribeMemoryShortage("writing the DXF file").c_str());
    } catch (const std::bad_alloc&) {
        error.Format("%s: %s", path, DescribeMemoryShortage("writing the DXF file").c_str());
    } catch (const CException& e) {
        error.Format("%s: cannot be written (%s)", path, e.Describe().c_str());
    }
    if (lineTypes)
        lineTypes->SetCurrent(currentLineType);
    return written;
}

}  // namespace

bool WriteDrawingDxf(CHostView* view, const char* path, int scale, double unitFactor, CString& error,
                     const HostProgress& progress)
{
    return WriteDxf(view, path, nullptr, scale, unitFactor, error, progress);
}

bool WriteDrawingDxf(CHostView* view, FileWriter& out, int scale, double unitFactor, CString& error,
                     const HostProgress& progress)
{
    return WriteDxf(view, out.Name().c_str(), &out, scale, unitFactor, error, progress);
}
