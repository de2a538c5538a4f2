/*
 * Hands open, close, read, write and delete calls to one of two sets of library functions, asking
 * sxfFileKind again at each call but SxfDeleteAssembly, so that variable must be set before
 * SxfOpen and left alone until SxfClose. The three write wrappers also share sxfWriteRefusal:
 * while it is empty they call the library, and Refusable fills it at the first negative result.
 * Reading and deleting neither test nor set it.
 */
#include "sxf/SxfLibraryCalls.h"

#include "platform/sxf/SxfLibrary.h"
#include "sxf/OrstenState.h"

namespace {

bool FeatureCommentFace() { return sxfFileKind == 1; }

// What a write call after a refusal answers, as the library answers it.
constexpr int kPassedOver = -5;

// A write call's result; the first refusal is kept with the library's reason.
int Refusable(int result)
{
    if (result < 0 && sxfWriteRefusal.empty()) {
        sxfWriteRefusal = SxfLastFailure(FeatureCommentFace() ? SxfFace::FeatureComment : SxfFace::Ap202);
        // This text is also the flag the write calls test, so a refusal without a reason needs
        // words of its own; left empty, the next write would reach the library again.
        if (sxfWriteRefusal.empty())
            sxfWriteRefusal = "the SXF library refused it";
    }
    return result;
}

}  // namespace

int SxfOpen(const char* fileName, int mode, double tolerance1, double tolerance2, double tolerance3, int level,
            int fileKind, const char* name2, const char* name3, const char* name4, const char* name5)
{
    // A refusal kept from the previous file would make the writes of this one answer -5 without
    // being tried.
    sxfWriteRefusal.clear();
    sxfRefusedIndex = 0;
    sxfRefusedEntity = nullptr;
    // sxfFileKind picks the face; the fileKind argument is only passed on. STEP_FileOpen gives
    // both the same value.
    if (FeatureCommentFace())
        return SXFopen_part21(fileName, mode, tolerance1, tolerance2, tolerance3, level, fileKind, name2, name3,
                              name4, name5);
    return SXFopen_AP202(fileName, mode, tolerance1, tolerance2, tolerance3, level, fileKind, name2, name3, name4,
                         name5);
}

// sxfWriteRefusal is left as it is, so the reason can still be read after closing.
int SxfClose() { return FeatureCommentFace() ? SXFclose_part21() : SXFclose_AP202(); }

int SxfWriteTable(int code, const void* record)
{
    if (!sxfWriteRefusal.empty())
        return kPassedOver;
    return Refusable(FeatureCommentFace() ? SXFwrite_table(code, record) : SXFwrite_table_AP202(code, record));
}

int SxfWriteAssembly(int type, const void* record)
{
    if (!sxfWriteRefusal.empty())
        return kPassedOver;
    return Refusable(FeatureCommentFace() ? SXFwrite_assembly_name(type, record)
                                          : SXFwrite_assembly_name_AP202(type, record));
}

int SxfWriteFeature(const char* name, const void* record)
{
    if (!sxfWriteRefusal.empty())
        return kPassedOver;
    return Refusable(FeatureCommentFace() ? SXFwrite_next_feature(name, record)
                                          : SXFwrite_next_feature_AP202(name, record));
}

int SxfReadTable(int code, void* record, int* end)
{
    return FeatureCommentFace() ? SXFread_table(code, record, end) : SXFread_table_AP202(code, record, end);
}

int SxfReadAssembly(int type, void** record, int* end)
{
    return FeatureCommentFace() ? SXFread_assembly_name(type, record, end)
                                : SXFread_assembly_name_AP202(type, record, end);
}

int SxfReadFeature(char* name, void** record, int* end)
{
    return FeatureCommentFace() ? SXFread_next_feature(name, record, end)
                                : SXFread_next_feature_AP202(name, record, end);
}

int SxfDeleteFeature(const char* name, void* record)
{
    return FeatureCommentFace() ? SXFdelete_feature(name, record) : SXFdelete_feature_AP202(name, record);
}

int SxfDeleteAssembly(int type, void* record) { return SXFdelete_assembly(type, record); }
