// The entities' DXF readers, registered by DXF name when the library is loaded: straight-line kinds to
// the polyline, circles and arcs to the arc, ellipses, splines (a closed one as a closed spline), and
// texts.
#include "core/entities/DxfEntityReaders.h"

#include "core/dxf/DxfReaderRegistry.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/Arc.h"
#include "core/entities/ClosedSpline.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/Spline.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"

#include <memory>
#include <utility>

namespace {

// The entity's answer to its reader; a circle, an arc or an ellipse of a tilted plane is read into
// planView, the entity its plan view is.
template <class T>
int ReadInto(T& entity, CStdioFile* file, dxfLTypes* context, CString& value, std::unique_ptr<CStroke>&)
{
    return entity.SetFromDxf(file, context, value);
}

int ReadInto(CArc& arc, CStdioFile* file, dxfLTypes* context, CString& value, std::unique_ptr<CStroke>& planView)
{
    return arc.ReadDxf(file, context, value, planView);
}

int ReadInto(CEllipse& ellipse, CStdioFile* file, dxfLTypes* context, CString& value,
             std::unique_ptr<CStroke>& planView)
{
    return ellipse.ReadDxf(file, context, value, planView);
}

// Reads the entity into a new T with the file's starting properties (made without a view query); one
// its reader refuses (a negative answer) is dropped. One of a tilted plane comes as its plan view.
template <class T>
class StrokeReader : public IDxfEntityReader {
public:
    DxfEntityRead Read(CStdioFile* file, dxfLTypes* context, CString& value,
                       const DxfEntityProperties& properties) const override
    {
        auto entity = std::make_unique<T>(properties.lineType, properties.layer, properties.scale, 0);
        const std::string name = value.str();
        std::unique_ptr<CStroke> planView;
        const int answer = ReadInto(*entity, file, context, value, planView);
        const int kind = DxfKindOf(answer);
        DxfEntityRead read;
        if (kind >= 0)
            read.entity = Kept(std::move(entity), kind);
        if (read.entity && planView)
            read.entity = std::move(planView);
        read.projected = read.entity && DxfProjected(answer);
        read.skipped = kind == kDxfReadOffPlane || kind == kDxfReadMesh;
        if (kind == kDxfReadMesh)
            read.skippedAs = name + " (mesh)";
        return read;
    }

private:
    static std::unique_ptr<CObject> Kept(std::unique_ptr<T> entity, int) { return entity; }
};

// A SPLINE whose flags close it becomes a closed spline through the same fit points.
template <>
std::unique_ptr<CObject> StrokeReader<CSpline>::Kept(std::unique_ptr<CSpline> spline, int kind)
{
    if (kind == CSpline::kDxfReadClosed)
        return std::make_unique<CClosedSpline>(spline.get());
    return spline;
}

// True when a length of the entity (paper millimetres) is above 0 as the output writes it, at the scale
// and unit factor the entity was read with.
bool WrittenAboveZero(double length, CStroke& entity)
{
    return length / _dxf_mm_m() * entity.GetProperty(kPropScale) > 0.0;
}

// A CIRCLE or ARC whose radius is not above 0 (none given, 0, negative, or so small that the output
// at the scale and unit factor it was read with makes it 0) has no curve a DXF file can hold: the
// output would leave it out unseen. It is refused here, so that the reader counts it as dropped
// rather than as read.
template <>
std::unique_ptr<CObject> StrokeReader<CArc>::Kept(std::unique_ptr<CArc> arc, int)
{
    if (!WrittenAboveZero(arc->GetRad(), *arc))
        return nullptr;
    return arc;
}

// A TEXT or MTEXT whose height is not above 0 in the same sense has no size a DXF text can take, and
// the output would leave it out: it is refused the same way.
template <>
std::unique_ptr<CObject> StrokeReader<CText>::Kept(std::unique_ptr<CText> text, int)
{
    if (!WrittenAboveZero(text->GetCharHeight(), *text))
        return nullptr;
    return text;
}

// An MLINE: the polyline's reader takes the first group of its body only; the caller passes over the
// rest.
class MlineReader : public StrokeReader<CLine> {
public:
    DxfEntityRead Read(CStdioFile* file, dxfLTypes* context, CString& value,
                       const DxfEntityProperties& properties) const override
    {
        DxfEntityRead read = StrokeReader<CLine>::Read(file, context, value, properties);
        read.stoppedAtNextEntity = false;
        return read;
    }
};

// Fills the program's registry when the library is loaded.
struct RegisterEntityReaders {
    RegisterEntityReaders()
    {
        CDxfReaderRegistry& registry = CDxfReaderRegistry::Instance();
        for (const char* name : {"LINE", "POLYLINE", "SOLID", "TRACE"})
            registry.Register(name, std::make_unique<StrokeReader<CLine>>());
        registry.Register("MLINE", std::make_unique<MlineReader>());
        for (const char* name : {"CIRCLE", "ARC"})
            registry.Register(name, std::make_unique<StrokeReader<CArc>>());
        registry.Register("ELLIPSE", std::make_unique<StrokeReader<CEllipse>>());
        registry.Register("SPLINE", std::make_unique<StrokeReader<CSpline>>());
        for (const char* name : {"TEXT", "MTEXT"})
            registry.Register(name, std::make_unique<StrokeReader<CText>>());
    }
};

const RegisterEntityReaders registerEntityReaders;

}  // namespace

DxfEntityProperties DxfEntityPropertiesOfView(int scale)
{
    CStroke probe;
    probe.SetProperty();
    return {probe.GetLineType(), probe.GetProperty(kPropLayer), scale};
}
