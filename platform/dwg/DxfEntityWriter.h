// DxfEntityWriter: the records of a drawing's entities in the ENTITIES section of a DXF file: the part
// every entity has and the groups of each kind.
#pragma once

#include "platform/dwg/DxfGroupWriter.h"
#include "platform/dwg/OdString.h"

#include <string>
#include <unordered_map>

class OdDbArc;
class OdDbCircle;
class OdDbDatabase;
class OdDbEntity;
class OdDbPolyline;
class OdDbText;

class DxfEntityWriter {
public:
    // The kinds of entity a file holds; kNone for one no DXF reader would accept (it is left out).
    enum class Kind { kNone, kPolyline, kCircle, kArc, kText };
    struct Item {
        const OdDbEntity* entity;
        Kind kind;
    };
    static Kind WritableKind(const OdDbEntity& entity);

    DxfEntityWriter(const OdDbDatabase& database, DxfGroupWriter& out);
    void Write(const Item& item);

private:
    void Name(int code, const OdString& name);
    void WriteEntityStart(const OdDbEntity& entity, const char* type);
    void WritePolyline(const OdDbPolyline& polyline);
    void WriteCircle(const OdDbCircle& circle);
    void WriteArc(const OdDbArc& arc);
    void WriteText(const OdDbText& text);
    OdString TextStyleName(const OdDbText& text) const;

    const OdDbDatabase& m_database;
    // Layer and line-type names as the file holds them: every entity names its layer, and most their
    // line type; each name is encoded once.
    std::unordered_map<std::u16string, std::string> m_names;
    DxfGroupWriter& m_out;
};
