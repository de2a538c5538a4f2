// OdDbText: the text's setters and its database defaults.
#include "platform/dwg/OdDbText.h"

#include "platform/dwg/DwgChecks.h"
#include "platform/dwg/DwgConstants.h"
#include "platform/dwg/DwgText.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbTextStyleTableRecord.h"

// Gives a text its starting height and style from the database, and lets the setters change its
// values one by one. Each setter checks its argument where there is something to check, stores it,
// and then records the call if calls are being recorded. A refused value therefore throws before
// the member changes and leaves no entry.
void OdDbText::applyDatabaseDefaults(OdDbDatabase* database)
{
    m_height = kDwgDefaultTextSize;
    m_style = database->standardTextStyleId();
}

void OdDbText::setPosition(const OdGePoint3d& position)
{
    // The new point is complete before it is assigned, so a non-finite z does not leave a
    // half-changed position with new x and y.
    m_position = OdGePoint3d(FiniteDwgValue(position.x), FiniteDwgValue(position.y), FiniteDwgValue(position.z));
    if (recordingCalls())
        recordCall("setPosition", FormatDwgPoint(position));
}

void OdDbText::setHeight(double height)
{
    m_height = FiniteDwgValue(height);
    // The test keeps the argument from being formatted when nobody records; the other setters here
    // do the same.
    if (recordingCalls())
        recordCall("setHeight", FormatDwgNumber(height));
}

void OdDbText::setWidthFactor(double factor)
{
    m_widthFactor = FiniteDwgValue(factor);
    if (recordingCalls())
        recordCall("setWidthFactor", FormatDwgNumber(factor));
}

void OdDbText::setTextString(const OdString& text)
{
    m_text = text;
    if (recordingCalls())
        recordCall("setTextString", QuoteDwgString(text));
}

void OdDbText::setTextStyle(OdDbObjectId style)
{
    // A null id skips both checks and is stored as it is.
    if (!style.isNull()) {
        OdDbObject* object = style.object();
        if (!dynamic_cast<OdDbTextStyleTableRecord*>(object))
            throw OdError(eNotThatKindOfClass);
        // A text that is not in a database yet accepts a style of any database, because there is
        // nothing to compare with.
        if (database() && object->database() != database())
            throw OdError(eWrongDatabase);
    }
    m_style = style;
    // The style is reached through object(), which does not record an opening of its own.
    if (recordingCalls())
        recordCall("setTextStyle", style.isNull() ? std::string("null") : style.object()->callTarget());
}

void OdDbText::setRotation(double angle)
{
    m_rotation = FiniteDwgValue(angle);
    if (recordingCalls())
        recordCall("setRotation", FormatDwgNumber(angle));
}

void OdDbText::setOblique(double angle)
{
    m_oblique = FiniteDwgValue(angle);
    if (recordingCalls())
        recordCall("setOblique", FormatDwgNumber(angle));
}

void OdDbText::setHorizontalMode(OdDb::TextHorzMode mode)
{
    // An enum variable can hold a number outside its named values through a cast, so the range is
    // tested, both ends included.
    if (mode < OdDb::kTextLeft || mode > OdDb::kTextFit)
        throw OdError(eInvalidInput);
    m_horizontalMode = mode;
    // The mode is recorded as its number, not its name.
    if (recordingCalls())
        recordCall("setHorizontalMode", std::to_string((int)mode));
}

void OdDbText::setVerticalMode(OdDb::TextVertMode mode)
{
    if (mode < OdDb::kTextBase || mode > OdDb::kTextTop)
        throw OdError(eInvalidInput);
    m_verticalMode = mode;
    if (recordingCalls())
        recordCall("setVerticalMode", std::to_string((int)mode));
}

void OdDbText::setAlignmentPoint(const OdGePoint3d& point)
{
    m_alignmentPoint = OdGePoint3d(FiniteDwgValue(point.x), FiniteDwgValue(point.y), FiniteDwgValue(point.z));
    if (recordingCalls())
        recordCall("setAlignmentPoint", FormatDwgPoint(point));
}
