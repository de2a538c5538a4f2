// DxfEntitySection: the records of a DXF file's ENTITIES section, formatted as the entities come, ahead
// of the sections before it, into a temporary file beside the file being written; and what those
// sections need to know of the entities: their extents and the layers and line types they name. A drawing of any size is thus written in the same memory, the entities' text going
// to the disk once more than the file's.
#pragma once

#include "platform/dwg/DxfEntityWriter.h"
#include "platform/dwg/DxfGroupWriter.h"
#include "platform/dwg/OdGePoint3d.h"
#include "platform/dwg/OdString.h"

#include <string>
#include <unordered_map>
#include <vector>

class OdDbDatabase;
class OdDbEntity;

class DxfEntitySection {
public:
    // A layer or line-type name the entities use (a line type other than ByLayer and ByBlock).
    struct UsedName {
        bool layer;                 // else a line type
        OdString name;
    };

    // For the file that will be written under path (the temporary file goes into its folder).
    DxfEntitySection(const OdDbDatabase& database, const std::string& path);
    ~DxfEntitySection();
    DxfEntitySection(const DxfEntitySection&) = delete;
    DxfEntitySection& operator=(const DxfEntitySection&) = delete;

    // Formats the entity's record now; an entity no DXF reader would accept is left out.
    void Add(const OdDbEntity& entity);

    bool HasExtents() const { return m_hasExtents; }
    const OdGePoint3d& ExtentsMin() const { return m_extentsMin; }
    const OdGePoint3d& ExtentsMax() const { return m_extentsMax; }
    // Each name once, in the order of first use.
    const std::vector<UsedName>& UsedNames() const { return m_used; }

    // Hands the records formatted so far to out, in pieces of a fixed size. A failure of the temporary
    // file, now or while the records were formatted, throws CFileException naming the file written.
    void CopyTo(DxfGroupWriter& out);

private:
    void Spill(std::string_view piece);
    void Extend(double x, double y, double z);
    void NoteName(bool layer, const OdString& name);
    size_t m_lastName[2] = {0, 0};    // where the last line type's and layer's names are in m_used
    [[noreturn]] void Fail(int osError) const;

    const OdDbDatabase& m_database;
    std::string m_path;
    int m_fd = -1;
    int m_error = 0;                // the first failure of the temporary file, an errno value
    DxfGroupWriter m_groups;
    DxfEntityWriter m_writer;
    std::vector<UsedName> m_used;
    std::unordered_map<std::u16string, size_t> m_usedIndex[2];  // line types' and layers' places in m_used
    bool m_hasExtents = false;
    OdGePoint3d m_extentsMin;
    OdGePoint3d m_extentsMax;
};
