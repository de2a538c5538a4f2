// DxfEntityWriter: the common groups of an entity and the groups of each kind.
#include "platform/dwg/DxfEntityWriter.h"

#include "platform/dwg/DwgConstants.h"
#include "platform/dwg/DwgText.h"
#include "platform/dwg/OdDbArc.h"
#include "platform/dwg/OdDbCircle.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbPolyline.h"
#include "platform/dwg/OdDbText.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The nearest line weight a DXF file may hold (the heavier one of two equally near).
int DxfLineWeight(int weight)
{
    if (weight == OdDb::kLnWtByLayer || weight == OdDb::kLnWtByBlock || weight == OdDb::kLnWtByLwDefault)
        return weight;
    if (weight < 0)
        return OdDb::kLnWtByLayer;
    int nearest = kDxfLineWeights[0];
    for (int candidate : kDxfLineWeights) {
        if (std::abs(candidate - weight) <= std::abs(nearest - weight))
            nearest = candidate;
    }
    return nearest;
}

}  // namespace

// No DXF reader would accept a polyline of fewer than two vertices, a circle or arc without a positive
// radius, a text without characters or height.
DxfEntityWriter::Kind DxfEntityWriter::WritableKind(const OdDbEntity& entity)
{
    if (auto* polyline = dynamic_cast<const OdDbPolyline*>(&entity))
        return polyline->numVerts() >= 2 ? Kind::kPolyline : Kind::kNone;
    if (auto* circle = dynamic_cast<const OdDbCircle*>(&entity))
        return circle->radius() > 0.0 ? Kind::kCircle : Kind::kNone;
    if (auto* arc = dynamic_cast<const OdDbArc*>(&entity))
        return arc->radius() > 0.0 ? Kind::kArc : Kind::kNone;
    if (auto* text = dynamic_cast<const OdDbText*>(&entity))
        return !text->textString().isEmpty() && text->height() > 0.0 ? Kind::kText : Kind::kNone;
    return Kind::kNone;
}

DxfEntityWriter::DxfEntityWriter(const OdDbDatabase& database, DxfGroupWriter& out)
    : m_database(database), m_out(out)
{
}

void DxfEntityWriter::Write(const Item& item)
{
    switch (item.kind) {
    case Kind::kPolyline: WritePolyline(static_cast<const OdDbPolyline&>(*item.entity)); break;
    case Kind::kCircle: WriteCircle(static_cast<const OdDbCircle&>(*item.entity)); break;
    case Kind::kArc: WriteArc(static_cast<const OdDbArc&>(*item.entity)); break;
    case Kind::kText: WriteText(static_cast<const OdDbText&>(*item.entity)); break;
    case Kind::kNone: break;
    }
}

void DxfEntityWriter::Name(int code, const OdString& name)
{
    auto known = m_names.find(name.str());
    if (known == m_names.end())
        known = m_names.emplace(name.str(), EncodeDxfString(name.str(), false)).first;
    m_out.Pair(code, known->second);
}

// The common part of an entity. Values equal to the defaults are left out; a line-type scale that is
// not positive cannot be drawn and is left out too (the default 1 applies).
void DxfEntityWriter::WriteEntityStart(const OdDbEntity& entity, const char* type)
{
    m_out.Pair(0, type);
    m_out.Handle(5, entity.getDbHandle());
    m_out.Handle(330, m_database.m_modelSpace->getDbHandle());
    m_out.Pair(100, "AcDbEntity");
    Name(8, entity.layer());
    if (entity.linetype().iCompare(OdString(u"ByLayer")) != 0)
        Name(6, entity.linetype());
    if (entity.colorIndex() != 256)
        m_out.Integer(62, entity.colorIndex());
    int weight = DxfLineWeight(entity.lineWeight());
    if (weight != OdDb::kLnWtByLayer)
        m_out.Integer(370, weight);
    if (entity.linetypeScale() > 0.0 && entity.linetypeScale() != 1.0)
        m_out.Real(48, entity.linetypeScale());
}

void DxfEntityWriter::WritePolyline(const OdDbPolyline& polyline)
{
    WriteEntityStart(polyline, "LWPOLYLINE");
    m_out.Pair(100, "AcDbPolyline");
    m_out.Integer(90, polyline.numVerts());
    m_out.Integer(70, 0);
    // Widths are written when the vertex has one of its own, a bulge when it is not zero; a polyline
    // without either is its points alone.
    const std::vector<OdGePoint2d>& points = polyline.m_points;
    const std::vector<OdDbPolyline::Extras>& extras = polyline.m_extras;
    for (size_t i = 0; i < points.size(); ++i) {
        m_out.Point(10, points[i].x, points[i].y);
        if (extras.empty())
            continue;
        const OdDbPolyline::Extras& vertex = extras[i];
        if (vertex.startWidth >= 0.0 || vertex.endWidth >= 0.0) {
            m_out.Real(40, std::max(vertex.startWidth, 0.0));
            m_out.Real(41, std::max(vertex.endWidth, 0.0));
        }
        if (vertex.bulge != 0.0)
            m_out.Real(42, vertex.bulge);
    }
}

void DxfEntityWriter::WriteCircle(const OdDbCircle& circle)
{
    WriteEntityStart(circle, "CIRCLE");
    m_out.Pair(100, "AcDbCircle");
    m_out.Point(10, circle.center());
    m_out.Real(40, circle.radius());
}

void DxfEntityWriter::WriteArc(const OdDbArc& arc)
{
    WriteEntityStart(arc, "ARC");
    m_out.Pair(100, "AcDbCircle");
    m_out.Point(10, arc.center());
    m_out.Real(40, arc.radius());
    m_out.Pair(100, "AcDbArc");
    m_out.Real(50, arc.startAngle() * kDegreesPerRadian);
    m_out.Real(51, arc.endAngle() * kDegreesPerRadian);
}

// The alignment point is written for every justification but left-baseline, which ignores it.
void DxfEntityWriter::WriteText(const OdDbText& text)
{
    WriteEntityStart(text, "TEXT");
    m_out.Pair(100, "AcDbText");
    m_out.Point(10, text.position());
    m_out.Real(40, text.height());
    m_out.Pair(1, EncodeDxfString(text.textString().str(), true));
    m_out.Real(50, text.rotation() * kDegreesPerRadian);
    m_out.Real(41, text.widthFactor());
    m_out.Real(51, text.oblique() * kDegreesPerRadian);
    m_out.Pair(7, EncodeDxfString(TextStyleName(text).str(), false));
    m_out.Integer(72, text.horizontalMode());
    if (text.horizontalMode() != OdDb::kTextLeft || text.verticalMode() != OdDb::kTextBase)
        m_out.Point(11, text.alignmentPoint());
    m_out.Pair(100, "AcDbText");
    m_out.Integer(73, text.verticalMode());
}

// The text's style when it is one of the drawing's styles, else "Standard".
OdString DxfEntityWriter::TextStyleName(const OdDbText& text) const
{
    auto* style = dynamic_cast<const OdDbTextStyleTableRecord*>(text.textStyle().object());
    if (style && style->database() == &m_database && style->ownerId() == m_database.m_textStyles->objectId())
        return style->getName();
    return m_database.m_standardStyle->getName();
}
