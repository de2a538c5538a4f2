// Fuzz target: the archive record of the raster image entity (CImageObject::Serialize) with its pixel
// bytes. A record that reads stores, reads back whole and stores the same bytes; its copy holds the same
// picture. A record whose sizes promise more pixels than it holds ends at the end of the stream without
// allocating what it promised.
//
// Input: the first byte picks the archive version (fuzz/RecordKinds.h, byte % 6 in the order of
// kRecordVersions); the rest is the record, as Serialize reads it (no class tag).
#include "core/entities/ImageObject.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordKinds.h"
#include "platform/base/Exception.h"
#include "tests/support/StaticGuard.h"

#include <memory>
#include <string>

namespace {

// The picture's bytes as the record keeps them.
std::string PictureBytes(const CImage& image)
{
    if (image.IsNull())
        return {};
    std::string bytes((size_t)((long long)image.GetWidth() * image.GetHeight() * image.GetBPP() / 8), '\0');
    CBitmap::FromHandle((HBITMAP)image)->GetBitmapBits((DWORD)bytes.size(), bytes.data());
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const StaticGuard<int> version(CStroke::current_version_use_for_ocx,
                                   fuzz::kRecordVersions[data[0] % fuzz::kRecordVersionCount]);
    CImageObject read;
    try {
        fuzz::LoadsWhole({reinterpret_cast<const char*>(data) + 1, size - 1},
                         [&](CArchive& ar) { read.Serialize(ar); });
    } catch (const CException&) {
        return 0;   // a damaged record: refused
    }
    const std::string stored = fuzz::StoredBytes([&](CArchive& ar) { read.Serialize(ar); });
    CImageObject again;
    fuzz::CheckStoresAgain("CImageObject", stored, again);

    CDPoint none(0.0, 0.0);
    std::unique_ptr<CStroke> copied(read.Copy(&none));
    auto* copy = dynamic_cast<CImageObject*>(copied.get());
    fuzz::Check(copy != nullptr, "the copy of an image is no image");
    fuzz::Check(copy->GetImage().GetWidth() == read.GetImage().GetWidth() &&
                    copy->GetImage().GetHeight() == read.GetImage().GetHeight() &&
                    copy->GetImage().GetBPP() == read.GetImage().GetBPP() &&
                    PictureBytes(copy->GetImage()) == PictureBytes(read.GetImage()),
                "the copy of an image holds another picture");
    return 0;
}
