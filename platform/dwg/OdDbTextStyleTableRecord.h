// OdDbTextStyleTableRecord: a text style: fixed height, width factor, last height used, obliquing angle
// (radians), font file and big-font file, shape-file flag and the TrueType font description.
#pragma once

#include "platform/dwg/OdDbSymbolTableRecord.h"

// Holds the values of one text style, while its name and the rules for renaming it come from the
// base record. Objects are made through createObject and held by smart pointers. Setters change
// and record, and the readers return what is stored without recording.
class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
public:
    static OdSmartPtr<OdDbTextStyleTableRecord> createObject() { return new OdDbTextStyleTableRecord; }
    const char* className() const override { return "OdDbTextStyleTableRecord"; }

    // Setters (recorded). Numbers must be finite (else OdError(eInvalidInput)).
    void setIsShapeFile(bool isShapeFile);
    void setTextSize(double size);
    void setXScale(double xScale);
    void setPriorSize(double size);
    void setObliquingAngle(double angle);
    void setFileName(const OdString& fileName);
    void setBigFontFileName(const OdString& fileName);
    void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);

    bool isShapeFile() const { return m_isShapeFile; }
    double textSize() const { return m_textSize; }
    double xScale() const { return m_xScale; }
    double priorSize() const { return m_priorSize; }
    double obliquingAngle() const { return m_obliquingAngle; }
    OdString fileName() const { return m_fileName; }
    OdString bigFontFileName() const { return m_bigFontFileName; }
    // Returns the font description through its reference parameters, the counterpart of setFont.
    void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;

protected:
    // Protected, so that outside code has to go through createObject and gets a counted object.
    OdDbTextStyleTableRecord() = default;

private:
    bool m_isShapeFile = false;
    // Zero means that the style fixes no height, as is usual in the drawing formats.
    double m_textSize = 0.0;
    double m_xScale = 1.0;
    double m_priorSize = 0.2;
    double m_obliquingAngle = 0.0;
    // A new style names the font file "txt" until setFileName replaces it, while the big-font file
    // starts empty.
    OdString m_fileName = OdString(u"txt");
    OdString m_bigFontFileName;
    // This and the four members below are written together by setFont and start empty, false or
    // zero.
    OdString m_typeface;
    bool m_bold = false;
    bool m_italic = false;
    int m_charset = 0;
    int m_pitchAndFamily = 0;
};

typedef OdSmartPtr<OdDbTextStyleTableRecord> OdDbTextStyleTableRecordPtr;
