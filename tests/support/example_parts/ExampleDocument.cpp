// What the example drawing documents share: polylines, named layers, and the host that draws and saves
// a drawing.
#include "tests/support/example_parts/ExampleDocument.h"

#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"
#include "host/HostSession.h"
#include "host/exchange/DocumentFile.h"
#include "platform/base/Exception.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RecordingSurface.h"

#include <system_error>

namespace example_parts {

namespace {

namespace fs = std::filesystem;

// The scale every example is drawn at.
constexpr int kExampleScale = 100;

// Back to the folder it started in, whatever happens.
class FolderGuard {
public:
    // The old folder is read into m_previous before the body switches. If the switch throws, no
    // guard exists and the destructor does not run.
    explicit FolderGuard(const fs::path& folder) : m_previous(fs::current_path()) { fs::current_path(folder); }
    ~FolderGuard()
    {
        std::error_code ignored;
        // The error_code form reports failure without throwing; an exception leaving this
        // destructor would end the program.
        fs::current_path(m_previous, ignored);
    }
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;

private:
    fs::path m_previous;
};

} // namespace

CLine* Polyline(int lineType, int layer, const PaperPoint* points, std::size_t count)
{
    auto* line = new CLine(lineType, layer, kExampleScale, 0);
    for (std::size_t i = 0; i < count; ++i)
        line->AddPt(points[i].x, points[i].y);
    return line;
}

void NameLayers(CLayerActivation* layers, std::initializer_list<std::pair<int, const char*>> names)
{
    for (const auto& [index, name] : names) {
        layers->SetLayerCaption(index, name);
        // A layer that GetLayer does not find still gets its caption but no export name.
        if (CLayer* layer = layers->GetLayer(index))
            layer->SetExportName(name);
    }
}

bool PlaceAsPainted(CHostView& view, CStroke& entity)
{
    // Declared before dc so that it is destroyed after it: the context never outlives the surface
    // it was created on.
    CRecordingSurface surface;
    CDC dc;
    if (!dc.CreateSurfaceDC(&surface))
        return false;
    CDPoint noOffset(0.0, 0.0);
    // Draw is called for what it leaves in the entity; the recording itself is dropped on return.
    entity.Draw(&dc, &view, kDrawNormal, &noOffset, 1);
    return true;
}

bool WriteExampleDocument(const fs::path& folder, const char* name,
                          const std::function<bool(CHostView& view, std::string& why)>& draw, std::string& why)
{
    CHostSession session;
    if (!session.Open() || session.View() == nullptr || session.Document() == nullptr) {
        why = "the host's drawing window could not be opened";
        return false;
    }
    try {
        // Inside the try, so a folder that cannot be entered ends in the filesystem_error handler.
        // The guard is destroyed before either handler runs and before the session closes.
        const FolderGuard inFolder(folder);
        if (!draw(*session.View(), why))
            return false;
        CString error;
        // The bare name resolves against the current folder, so the save has to happen while
        // inFolder is alive.
        if (!SaveDocumentFile(*session.Document(), name, &error)) {
            why = error.GetString();
            return false;
        }
    } catch (const CException& e) {
        why = e.Describe();
        return false;
    } catch (const fs::filesystem_error& e) {
        why = e.what();
        return false;
    }
    return true;
}

} // namespace example_parts
