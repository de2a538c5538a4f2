// OdDbDatabase: the tables and records a new drawing has, joining of objects, the record of calls and
// the layers and line types made on first use.
#include "platform/dwg/OdDbDatabase.h"

#include "platform/dwg/DwgConstants.h"
#include "platform/dwg/DxfEntitySection.h"
#include "platform/dwg/DxfWriter.h"
#include "platform/base/ReplacementFile.h"

namespace {

// A block record made by the database (there is no public way to make one).
class OwnBlockTableRecord : public OdDbBlockTableRecord {
public:
    static OdSmartPtr<OdDbBlockTableRecord> create() { return new OwnBlockTableRecord; }
};

}  // namespace

OdSmartPtr<OdDbDatabase> OdDbDatabase::createObject()
{
    return new OdDbDatabase;
}

// The tables are made before their records, since addOwnRecord appends to a table that must exist.
// Everything here joins with madeByCaller false, so none of it is reported as a createObject call
// and it all carries serial 0.
OdDbDatabase::OdDbDatabase()
{
    m_layers = OdDbLayerTable::createObject();
    m_linetypes = OdDbLinetypeTable::createObject();
    m_textStyles = OdDbTextStyleTable::createObject();
    join(m_layers, false);
    join(m_linetypes, false);
    join(m_textStyles, false);

    addOwnRecord(m_layers, OdDbLayerTableRecord::createObject(), OdString(u"0"));
    for (const char16_t* name : {u"ByBlock", u"ByLayer", u"Continuous"})
        addOwnRecord(m_linetypes, OdDbLinetypeTableRecord::createObject(), OdString(name));
    m_standardStyle = OdDbTextStyleTableRecord::createObject();
    addOwnRecord(m_textStyles, m_standardStyle, OdString(u"Standard"));

    m_modelSpace = OwnBlockTableRecord::create();
    m_modelSpace->m_name = OdString(u"*Model_Space");
    join(m_modelSpace, false);
    m_paperSpace = OwnBlockTableRecord::create();
    m_paperSpace->m_name = OdString(u"*Paper_Space");
    join(m_paperSpace, false);
}

OdDbDatabase::~OdDbDatabase()
{
    // Objects that callers still hold outlive the database: they no longer belong to it.
    for (const OdDbObjectPtr& object : m_objects) {
        // Both are plain pointers and could otherwise dangle in an object that outlives the
        // database.
        object->m_database = nullptr;
        object->m_owner = nullptr;
    }
}

void OdDbDatabase::join(OdDbObject* object, bool madeByCaller)
{
    object->m_database = this;
    object->m_handle = m_nextHandle++;
    // One count runs across the classes: a polyline and then a circle made by callers show as
    // OdDbPolyline#1 and OdDbCircle#2. Serial 0 marks the database's own objects.
    object->m_serial = madeByCaller ? m_nextSerial++ : 0;
    m_objects.push_back(OdDbObjectPtr(object));
    if (madeByCaller) {
        // The database and serial are set by now, so callTarget() can use the serial; the calls
        // that waited follow createObject in the order they were made.
        recordCall(object, "createObject", std::string());
        for (auto& [method, arguments] : object->m_pendingCalls)
            recordCall(object, method.c_str(), std::move(arguments));
        object->m_pendingCalls.clear();
    }
    // Comes last because an override may use database() and join further objects, as an entity
    // does for a missing layer; such a layer gets a later handle than the entity.
    object->joinedDatabase();
}

void OdDbDatabase::addOwnRecord(OdDbSymbolTable* table, OdDbSymbolTableRecord* record, const OdString& name)
{
    record->m_name = name;
    join(record, false);
    record->m_owner = table;
    table->m_records.push_back(OdDbSymbolTableRecordPtr(record));
}

void OdDbDatabase::adoptObject(OdDbObject* object)
{
    // An entity that joined through setDatabaseDefaults comes here again when it is appended;
    // returning keeps its handle and serial.
    if (object->m_database == this)
        return;
    if (object->m_database)
        throw OdError(eWrongDatabase);
    join(object, true);
}

void OdDbDatabase::adoptRecord(OdDbSymbolTable* table, OdDbSymbolTableRecord* record)
{
    adoptObject(record);
    record->m_owner = table;
    table->m_records.push_back(OdDbSymbolTableRecordPtr(record));
}

void OdDbDatabase::adoptEntity(OdDbBlockTableRecord* block, OdDbEntity* entity)
{
    // Earlier entities go out before the new one is added, so the new one stays in the model space
    // and can still be changed until the next append.
    if (m_streamed && block == m_modelSpace.get())
        streamEntities();
    adoptObject(entity);
    entity->m_owner = block;
    block->m_entities.push_back(OdDbEntityPtr(entity));
}

void OdDbDatabase::useLayer(const OdString& name)
{
    if (m_layers->findRecord(name))
        return;
    if (!OdDbSymbolTableRecord::isValidName(name))
        throw OdError(eInvalidSymbolTableName);
    addOwnRecord(m_layers, OdDbLayerTableRecord::createObject(), name);
}

void OdDbDatabase::useLinetype(const OdString& name)
{
    // The name is given as its own pattern, so one found in kDwgLinetypes gets those dashes and
    // another gets none.
    addLinetypeLike(name, name);
}

void OdDbDatabase::addLinetypeLike(const OdString& name, const OdString& patternOf)
{
    // A line type already in the table keeps its dashes, whatever patternOf says.
    if (m_linetypes->findRecord(name))
        return;
    if (!OdDbSymbolTableRecord::isValidName(name))
        throw OdError(eInvalidSymbolTableName);
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
    for (const DwgLinetypeDefinition& definition : kDwgLinetypes) {
        if (patternOf.iCompare(OdString(definition.name)) != 0)
            continue;
        double paperLength = 0.0;
        for (int i = 0; i < definition.count; ++i)
            paperLength += definition.paperPattern[i];
        // Scales the pattern so that its whole length becomes 0.1 * scaleDivisor / scaleFactor
        // drawing units. With lengths 3 and 1, divisor 2 and factor 1 this is 0.2 / 4 = 0.05,
        // giving 0.15 and -0.05.
        const double unitsPerPaperMm = 0.1 * definition.scaleDivisor / (definition.scaleFactor * paperLength);
        record->m_comments = OdString(definition.description);
        for (int i = 0; i < definition.count; ++i) {
            double length = definition.paperPattern[i] * unitsPerPaperMm;
            // Even positions are dashes, odd ones gaps, which are stored negative.
            record->m_dashes.push_back(i % 2 == 0 ? length : -length);
        }
    }
    addOwnRecord(m_linetypes, record, name);
}

void OdDbDatabase::recordCall(const OdDbObject* object, const char* method, std::string arguments) const
{
    if (!m_recordCalls)
        return;
    OdDbCall call;
    call.object = OdDbObjectPtr(const_cast<OdDbObject*>(object));
    call.target = object ? object->callTarget() : std::string("OdDbDatabase");
    call.method = method;
    call.arguments = std::move(arguments);
    m_calls.push_back(std::move(call));
}

OdDbObjectId OdDbDatabase::getModelSpaceId() const
{
    recordCall(nullptr, "getModelSpaceId", std::string());
    return m_modelSpace->objectId();
}

OdDbObjectId OdDbDatabase::getLayerTableId() const
{
    recordCall(nullptr, "getLayerTableId", std::string());
    return m_layers->objectId();
}

OdDbObjectId OdDbDatabase::getLinetypeTableId() const
{
    recordCall(nullptr, "getLinetypeTableId", std::string());
    return m_linetypes->objectId();
}

OdDbObjectId OdDbDatabase::getTextStyleTableId() const
{
    recordCall(nullptr, "getTextStyleTableId", std::string());
    return m_textStyles->objectId();
}

void OdDbDatabase::setINSUNITS(OdDb::UnitsValue units)
{
    m_units = units;
    recordCall(nullptr, "setINSUNITS", std::to_string((int)units));
}

// The file is written as it is made, through buffers of fixed size: a drawing of any size takes the
// same memory to write (besides what the database holds).
void OdDbDatabase::writeFile(const char* path) const
{
    ReplacementFile file(path);
    writeFile(file);
    // Reached only when writing did not throw, so an unfinished file is not committed.
    file.Commit();
}

void OdDbDatabase::writeFile(FileWriter& out) const
{
    std::unique_ptr<DxfEntitySection> own;
    DxfEntitySection* entities = m_streamed.get();
    if (entities) {
        // Only the entities not yet formatted are added here; the model space is empty afterwards,
        // although the method is const.
        streamEntities();
    } else {
        own = std::make_unique<DxfEntitySection>(*this, out.Name());
        entities = own.get();
        for (const OdDbEntityPtr& entity : m_modelSpace->entities())
            entities->Add(*entity);
    }
    DxfWriter(*this, *entities, [&out](std::string_view piece) { out.Write(piece); }).Write();
}

// A second call changes nothing: the entities formatted so far stay where they are.
void OdDbDatabase::setStreamedOutput(const char* path)
{
    if (m_streamed)
        return;
    // Each recorded call holds a smart pointer to its object, so kept calls would keep streamed
    // entities alive.
    m_recordCalls = false;
    m_calls.clear();
    m_streamed = std::make_unique<DxfEntitySection>(*this, path ? path : "");
    streamEntities();
}

// The entities are few (normally the one appended last), and the last of the database's objects.
void OdDbDatabase::streamEntities() const
{
    std::vector<OdDbEntityPtr>& entities = m_modelSpace->m_entities;
    for (const OdDbEntityPtr& entity : entities) {
        m_streamed->Add(*entity);
        // From here objectId() is null, and calls on an entity that a caller still holds wait in
        // m_pendingCalls.
        entity->m_database = nullptr;
        entity->m_owner = nullptr;
    }
    for (const OdDbEntityPtr& entity : entities) {
        // Searched from the back, where the entity usually lies: if joining it made one new layer,
        // that layer comes after it and the entity is found at the second step.
        for (size_t i = m_objects.size(); i-- > 0;) {
            if (m_objects[i].get() == entity.get()) {
                m_objects.erase(m_objects.begin() + (std::ptrdiff_t)i);
                break;
            }
        }
    }
    entities.clear();
}
