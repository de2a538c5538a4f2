// OdDbDatabase: the drawing database that the entities write DWG/DXF output into. It holds the model
// and paper space, the layer, line-type and text-style tables, keeps every call it and its objects
// receive in order (calls()), and writes itself as an ASCII DXF file of release 2000 (writeFile).
#pragma once

#include "platform/dwg/OdDb.h"
#include "platform/dwg/OdDbBlockTableRecord.h"
#include "platform/dwg/OdDbCall.h"
#include "platform/dwg/OdDbLayerTable.h"
#include "platform/dwg/OdDbLinetypeTable.h"
#include "platform/dwg/OdDbTextStyleTable.h"

#include <memory>
#include <vector>

class DxfEntitySection;
class FileWriter;

class OdDbDatabase : public OdRxObject {
public:
    // A new drawing: layer "0"; line types "ByBlock", "ByLayer", "Continuous"; text style "Standard";
    // model and paper space; drawing units metres.
    static OdSmartPtr<OdDbDatabase> createObject();

    // Ids of the model space and the tables (recorded).
    OdDbObjectId getModelSpaceId() const;
    OdDbObjectId getLayerTableId() const;
    OdDbObjectId getLinetypeTableId() const;
    OdDbObjectId getTextStyleTableId() const;
    // Adds the line type name, when the table lacks it, with the dashes of the line type patternOf the
    // database makes (HIDDEN, DOT, DASHDOT, DIVIDE; none for another name): another program's name for
    // those dashes keeps their look in the file.
    void addLinetypeLike(const OdString& name, const OdString& patternOf);

    // The drawing units of the file header.
    OdDb::UnitsValue getINSUNITS() const { return m_units; }
    void setINSUNITS(OdDb::UnitsValue units);

    // Writes the drawing as an ASCII DXF file of release 2000 (AC1015), text in Shift-JIS. The file
    // is written under a temporary name in the same folder and renamed to path when complete, so that
    // a failure leaves nothing under path; a failure throws CFileException.
    void writeFile(const char* path) const;
    // The same into out, a file being written whole that stays open; the temporary file of the entities
    // goes into the folder of out's name.
    void writeFile(FileWriter& out) const;

    // For a writer that builds a drawing only to write it with writeFile(path): from now on each entity
    // of the model space is formatted for that file (into a temporary file beside it) as soon as the
    // next one is appended, or writeFile is called, and then let go, so that the database holds one
    // entity at a time whatever the size of the drawing. An entity must then not be changed, nor its
    // id used, once the next has been appended; entities() shows only the last one. Calls are not
    // recorded in this mode.
    void setStreamedOutput(const char* path);

    // Every call the database and its objects received, in order (while recording is on).
    const std::vector<OdDbCall>& calls() const { return m_calls; }
    // Recording is on from the start; a writer of large drawings that never reads the calls turns it
    // off (the calls of a 100,000-entity drawing take hundreds of megabytes).
    void setCallRecording(bool on) { m_recordCalls = on; }
    bool isRecordingCalls() const { return m_recordCalls; }

    // The database's side of its objects' work (called by the objects, not by users of the database).
    void recordCall(const OdDbObject* object, const char* method, std::string arguments) const;
    void adoptObject(OdDbObject* object);                                   // makes it join the database
    void adoptRecord(OdDbSymbolTable* table, OdDbSymbolTableRecord* record);
    void adoptEntity(OdDbBlockTableRecord* block, OdDbEntity* entity);
    void useLayer(const OdString& name);                                    // adds the layer when missing
    void useLinetype(const OdString& name);                                 // adds the line type when missing
    OdDbObjectId standardTextStyleId() const { return m_standardStyle->objectId(); }

private:
    friend class DxfEntityWriter;
    friend class DxfWriter;

    OdDbDatabase();
    ~OdDbDatabase() override;

    // Adds a record of the database's own (it cannot be renamed and is shown by its name).
    void addOwnRecord(OdDbSymbolTable* table, OdDbSymbolTableRecord* record, const OdString& name);
    void join(OdDbObject* object, bool madeByCaller);
    // Formats the model space's entities into the streamed output and lets them go.
    void streamEntities() const;

    mutable std::vector<OdDbCall> m_calls;
    bool m_recordCalls = true;
    // Every object of the database, in the order it joined (streamed entities leave it, also while the
    // file is written).
    mutable std::vector<OdDbObjectPtr> m_objects;
    OdUInt64 m_nextHandle = 1;
    int m_nextSerial = 1;
    OdDb::UnitsValue m_units = OdDb::kUnitsMeters;

    OdDbLayerTablePtr m_layers;
    OdDbLinetypeTablePtr m_linetypes;
    OdDbTextStyleTablePtr m_textStyles;
    OdDbTextStyleTableRecordPtr m_standardStyle;
    OdDbBlockTableRecordPtr m_modelSpace;
    OdDbBlockTableRecordPtr m_paperSpace;
    std::unique_ptr<DxfEntitySection> m_streamed;   // set by setStreamedOutput
};

typedef OdSmartPtr<OdDbDatabase> OdDbDatabasePtr;
