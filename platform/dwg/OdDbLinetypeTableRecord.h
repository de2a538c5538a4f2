// OdDbLinetypeTableRecord: a line type with its description and dash pattern (dash lengths positive,
// gaps negative, in drawing units). The database makes one for every line-type name an entity uses.
#pragma once

#include "platform/dwg/OdDbSymbolTableRecord.h"

#include <vector>

class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
public:
    static OdSmartPtr<OdDbLinetypeTableRecord> createObject() { return new OdDbLinetypeTableRecord; }
    const char* className() const override { return "OdDbLinetypeTableRecord"; }

    OdString comments() const { return m_comments; }
    int numDashes() const { return (int)m_dashes.size(); }
    double dashLengthAt(int index) const;          // outside 0 .. numDashes()-1: OdError(eInvalidIndex)
    double patternLength() const;                  // the sum of the absolute dash lengths

protected:
    OdDbLinetypeTableRecord() = default;

private:
    friend class OdDbDatabase;
    OdString m_comments;
    std::vector<double> m_dashes;
};

typedef OdSmartPtr<OdDbLinetypeTableRecord> OdDbLinetypeTableRecordPtr;
