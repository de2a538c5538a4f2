// The AP202 form's composite figures, their placements and the composite curves.
//
// A composite figure is a DRAUGHTING_SUBFIGURE_REPRESENTATION named "$$SXF_<kind>_<name>" (FM_, FG_, G_
// and P_ for the flags 1-4) of its occurrences and its origin, with the SYMBOL_REPRESENTATION_MAP its
// placements name. A placement is an annotation subfigure occurrence of a MAPPED_ITEM whose
// SYMBOL_TARGET gives the point, the angle and the two ratios. A composite curve is a COMPOSITE_CURVE of
// its pieces (each a styled curve of its own, so that its codes are kept) in an annotation curve
// occurrence with the curve's style; a curve that is not drawn has its occurrence made invisible.
#include "platform/sxf/Ap202Form.h"

#include "platform/sxf/SxfValues.h"

namespace ap202 {

namespace {

constexpr const char* kFigureKinds[4] = {"FM_", "FG_", "G_", "P_"};

// The flag and name of a figure from the name it takes in the file; flag 0 when it is no figure's name.
int SplitFigureName(const std::string& itemName, std::string& name)
{
    if (itemName.rfind(kSxfPrefix, 0) != 0)
        return 0;
    const std::string rest = itemName.substr(kSxfPrefix.size());
    for (int flag = 1; flag <= 4; ++flag) {
        const std::string_view kind = kFigureKinds[flag - 1];
        if (rest.rfind(kind, 0) == 0) {
            name = rest.substr(kind.size());
            return flag;
        }
    }
    return 0;
}

}  // namespace

// ---- Writing

std::string Writer::FigureItemName(int flag, std::string_view name)
{
    if (flag < 1 || flag > 4)
        return {};
    return std::string(kSxfPrefix) + kFigureKinds[flag - 1] + std::string(name);
}

void Writer::EndFigure(const SxfFigureAssembly& figure, const std::string& items)
{
    const std::string itemName = FigureItemName(figure.flag, figure.name);
    const std::uint64_t origin = Placement(0, 0, nullptr);
    std::string body = "DRAUGHTING_SUBFIGURE_REPRESENTATION(";
    AppendP21String(body, itemName);
    body += ",(" + items + (items.empty() ? "" : ",") + Ref(origin) + "),#30)";
    const std::uint64_t representation = Emit(body);
    const std::uint64_t map = Emit("SYMBOL_REPRESENTATION_MAP(" + Ref(origin) + "," + Ref(representation) + ")");
    m_figures[figure.name] = Figure{map, itemName};
}

void Writer::EndCompositeCurve(const SxfCurveAssembly& curve)
{
    std::string segments;
    for (std::uint64_t member : m_members)
        segments += (segments.empty() ? "" : ",") + Ref(Emit("COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.," + Ref(member) + ")"));
    m_members.clear();
    const std::uint64_t composite = Emit("COMPOSITE_CURVE(' ',(" + segments + "),.U.)");
    const std::uint64_t occurrence =
        Occurrence({"ANNOTATION_CURVE_OCCURRENCE"}, " ", CurveStyle(curve.lineType, curve.width, curve.colour), composite);
    if (curve.flag == 0)
        Emit("INVISIBILITY((" + Ref(occurrence) + "))");
    m_heldCurves.push_back(occurrence);
    m_curves.push_back(composite);
}

std::uint64_t Writer::MappedFigure(const char* name, double x, double y, double angle, double ratioX, double ratioY)
{
    const auto figure = m_figures.find(name);
    if (figure == m_figures.end())
        SxfRefuse(std::string("the composite figure '") + name + "' is not written before");
    const std::uint64_t placed = SymbolTarget(x, y, angle, ratioX, ratioY);
    return EmitComplex({"ANNOTATION_SYMBOL()", "GEOMETRIC_REPRESENTATION_ITEM()",
                        "MAPPED_ITEM(" + Ref(figure->second.map) + "," + Ref(placed) + ")", "REPRESENTATION_ITEM(' ')"});
}

bool Writer::Locate(const SxfKind& kind, const void* record)
{
    if (std::string_view(kind.name) != "SFIG_LOCATE")
        return false;
    const auto& locate = *static_cast<const SxfFigLocateFeature*>(record);
    const std::uint64_t mapped =
        MappedFigure(locate.name, locate.x, locate.y, locate.angle, locate.ratioX, locate.ratioY);
    Place(Occurrence({"ANNOTATION_SUBFIGURE_OCCURRENCE", "ANNOTATION_SYMBOL_OCCURRENCE"},
                     m_figures[locate.name].itemName, kNullStyle, mapped),
          locate.layer);
    return true;
}

// ---- Reading

void Reader::ReadFigure(const P21Record& representation, SxfInstance& read)
{
    auto& figure = Make<SxfFigureAssembly>(read, SxfAssemblyKind(2));
    std::string name;
    figure.flag = SplitFigureName(Text(Param(representation, 0)), name);
    if (figure.flag == 0)
        Refuse("a composite figure's name does not give its kind");
    SetName(figure.name, name);
}

std::string Reader::FigureOf(const P21Value& map) const
{
    const P21Record& representation =
        Only(Param(Only(map, "SYMBOL_REPRESENTATION_MAP"), 1), "DRAUGHTING_SUBFIGURE_REPRESENTATION");
    std::string name;
    if (SplitFigureName(Text(Param(representation, 0)), name) == 0)
        Refuse("a composite figure's name does not give its kind");
    return name;
}

void Reader::ReadMapped(const P21Instance& mapped, SxfFigLocateFeature& locate) const
{
    const P21Record& item = Need(mapped, "MAPPED_ITEM");
    const P21Value& map = Param(item, 0);
    SetName(locate.name, FigureOf(map), &At(Param(Only(map, "SYMBOL_REPRESENTATION_MAP"), 1)));
    const P21Record& target = Only(Param(item, 1), "SYMBOL_TARGET");
    Placement(Param(target, 1), locate.x, locate.y, &locate.angle);
    locate.ratioX = Real(Param(target, 2));
    locate.ratioY = Real(Param(target, 3));
}

void Reader::ReadPlacement(const P21Instance& occurrence, SxfInstance& read)
{
    auto& locate = Make<SxfFigLocateFeature>(read, SxfFeatureKind("SFIG_LOCATE"));
    ReadMapped(At(Item(Need(occurrence, "STYLED_ITEM"))), locate);
}

}  // namespace ap202
