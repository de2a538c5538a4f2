// OdDbText: a single-line text: position, height, width factor, string, style, rotation and oblique
// angle (radians), horizontal and vertical justification and the alignment point they refer to.
#pragma once

#include "platform/dwg/OdDb.h"
#include "platform/dwg/OdDbEntity.h"
#include "platform/dwg/OdGePoint3d.h"

class OdDbText : public OdDbEntity {
public:
    static OdSmartPtr<OdDbText> createObject() { return new OdDbText; }
    const char* className() const override { return "OdDbText"; }

    // Setters (recorded); numbers must be finite (else OdError(eInvalidInput)). The style is a text
    // style of the text's database (another object throws eNotThatKindOfClass, a style of another
    // database eWrongDatabase); a null id stands for "Standard".
    void setPosition(const OdGePoint3d& position);
    void setHeight(double height);
    void setWidthFactor(double factor);
    void setTextString(const OdString& text);
    void setTextStyle(OdDbObjectId style);
    void setRotation(double angle);
    void setOblique(double angle);
    void setHorizontalMode(OdDb::TextHorzMode mode);
    void setVerticalMode(OdDb::TextVertMode mode);
    void setAlignmentPoint(const OdGePoint3d& point);

    OdGePoint3d position() const { return m_position; }
    double height() const { return m_height; }
    double widthFactor() const { return m_widthFactor; }
    OdString textString() const { return m_text; }
    OdDbObjectId textStyle() const { return m_style; }
    double rotation() const { return m_rotation; }
    double oblique() const { return m_oblique; }
    OdDb::TextHorzMode horizontalMode() const { return m_horizontalMode; }
    OdDb::TextVertMode verticalMode() const { return m_verticalMode; }
    OdGePoint3d alignmentPoint() const { return m_alignmentPoint; }

protected:
    OdDbText() = default;
    void applyDatabaseDefaults(OdDbDatabase* database) override;

private:
    OdGePoint3d m_position;
    double m_height = 0.2;
    double m_widthFactor = 1.0;
    OdString m_text;
    OdDbObjectId m_style;
    double m_rotation = 0.0;
    double m_oblique = 0.0;
    OdDb::TextHorzMode m_horizontalMode = OdDb::kTextLeft;
    OdDb::TextVertMode m_verticalMode = OdDb::kTextBase;
    OdGePoint3d m_alignmentPoint;
};

typedef OdSmartPtr<OdDbText> OdDbTextPtr;
