// OdDbTextStyleTableRecord: the style's setters.
#include "platform/dwg/OdDbTextStyleTableRecord.h"

#include "platform/dwg/DwgChecks.h"
#include "platform/dwg/DwgText.h"

// Stores a text style's values and records each change with the arguments as text. The numeric
// setters check for a finite value first, so a refused number changes nothing and is not recorded.
// The strings and the font description are stored as given, without any check here.
void OdDbTextStyleTableRecord::setIsShapeFile(bool isShapeFile)
{
    m_isShapeFile = isShapeFile;
    recordCall("setIsShapeFile", FormatDwgBool(isShapeFile));
}

void OdDbTextStyleTableRecord::setTextSize(double size)
{
    m_textSize = FiniteDwgValue(size);
    // These setters call recordCall without asking recordingCalls first, so the argument is
    // formatted every time.
    recordCall("setTextSize", FormatDwgNumber(size));
}

void OdDbTextStyleTableRecord::setXScale(double xScale)
{
    m_xScale = FiniteDwgValue(xScale);
    recordCall("setXScale", FormatDwgNumber(xScale));
}

void OdDbTextStyleTableRecord::setPriorSize(double size)
{
    m_priorSize = FiniteDwgValue(size);
    recordCall("setPriorSize", FormatDwgNumber(size));
}

void OdDbTextStyleTableRecord::setObliquingAngle(double angle)
{
    m_obliquingAngle = FiniteDwgValue(angle);
    recordCall("setObliquingAngle", FormatDwgNumber(angle));
}

void OdDbTextStyleTableRecord::setFileName(const OdString& fileName)
{
    m_fileName = fileName;
    recordCall("setFileName", QuoteDwgString(fileName));
}

void OdDbTextStyleTableRecord::setBigFontFileName(const OdString& fileName)
{
    m_bigFontFileName = fileName;
    recordCall("setBigFontFileName", QuoteDwgString(fileName));
}

// Replaces the whole font description in one call and records it as one entry; to change only the
// bold flag, read the other values with font and pass them back.
void OdDbTextStyleTableRecord::setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily)
{
    m_typeface = typeface;
    m_bold = bold;
    m_italic = italic;
    m_charset = charset;
    m_pitchAndFamily = pitchAndFamily;
    recordCall("setFont", QuoteDwgString(typeface) + ", " + FormatDwgBool(bold) + ", " + FormatDwgBool(italic) + ", " +
                              std::to_string(charset) + ", " + std::to_string(pitchAndFamily));
}

// Overwrites all five arguments with the values of the last setFont, or with the members' initial
// values if it was never called.
void OdDbTextStyleTableRecord::font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const
{
    typeface = m_typeface;
    bold = m_bold;
    italic = m_italic;
    charset = m_charset;
    pitchAndFamily = m_pitchAndFamily;
}
