/*
 * Builds styled text entities and the number marks of triangles. A mark starts as a plain text and
 * is either returned as it is or used to build a balloon that takes its place. The caller receives
 * one new entity, or null for an empty label, and has to dispose of it.
 */
#include "slopeworks/area/AreaTexts.h"

#include "core/entities/Text.h"
#include "core/leaders/PulloutBalloon.h"
#include "slopeworks/area/TriangleBlock.h"

CText* NewAreaText(const CString& text, CDPoint origin, double width, double height, double angle, unsigned flags,
                   const AreaTextStyle& style)
{
    auto* entity = new CText(text, origin, width, height, 0.0, angle, flags);
    entity->SetFontName(style.font);
    entity->SetCharset(style.charSet);
    entity->SetProperty(0, style.lineType);
    // A negative layer leaves the property as the constructor set it.
    if (style.layer >= 0)
        entity->SetProperty(1, style.layer);
    entity->RecalcRect();
    return entity;
}

CStroke* NewNumberMark(const CString& label, CDPoint position, double size, int symbol, const AreaTextStyle& style)
{
    // A label of no characters (a number style the block does not know) has no width to share out.
    const int length = label.GetLength();
    if (length == 0)
        return nullptr;
    // The character width shrinks as the label grows: at size 5, two characters are 5 wide each
    // and four are 2.5.
    CText* text = NewAreaText(label, position, 2.0 * size / length, size, 0.0, kAreaTextCentre, style);
    if (symbol == kNumSymbolNone)
        return text;
    auto* balloon = new CPulloutBalloon(position, label, text);
    // Symbols count from 1 and balloon types from 0.
    balloon->SetBalloonType(symbol - 1);
    balloon->SetProperty(0, style.lineType);
    if (style.layer >= 0)
        balloon->SetProperty(1, style.layer);
    // The text served only to build the balloon and is not handed out.
    delete text;
    return balloon;
}
