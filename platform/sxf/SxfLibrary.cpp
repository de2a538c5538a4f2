// The calls of the SXF common library: each face's calls go to its session. Nothing thrown inside
// leaves a call: whatever went wrong is the face's last failure and a negative result.
#include "platform/sxf/SxfLibrary.h"

#include "platform/base/Exception.h"
#include "platform/sxf/SxfSession.h"
#include "platform/sxf/SxfValues.h"

#include <exception>
#include <new>

namespace {

SxfSession& FeatureComment() { return GetSxfSession(SxfFace::FeatureComment); }
SxfSession& Ap202() { return GetSxfSession(SxfFace::Ap202); }

template <class Call>
int Guarded(SxfSession& session, Call call)
{
    try {
        return call();
    } catch (const SxfRefusal& refusal) {
        return session.Fail(kSxfRefusedCall, refusal.message);
    } catch (const CException& error) {
        return session.Fail(kSxfFileFailure, error.Describe());
    } catch (const std::bad_alloc&) {
        return session.Fail(kSxfFileFailure, "out of memory");
    } catch (const std::exception& error) {
        return session.Fail(kSxfFileFailure, error.what());
    }
}

int Open(SxfSession& session, const char* fileName, int mode, int level)
{
    return Guarded(session, [&] { return session.Open(fileName, mode, level); });
}

}  // namespace

extern "C" {

int SXFopen_part21(const char* fileName, int mode, double, double, double, int level, int, const char*, const char*,
                   const char*, const char*)
{
    return Open(FeatureComment(), fileName, mode, level);
}

int SXFopen_AP202(const char* fileName, int mode, double, double, double, int level, int, const char*, const char*,
                  const char*, const char*)
{
    return Open(Ap202(), fileName, mode, level);
}

int SXFclose_part21() { return Guarded(FeatureComment(), [] { return FeatureComment().Close(); }); }
int SXFclose_AP202() { return Guarded(Ap202(), [] { return Ap202().Close(); }); }

int SXFwrite_table(int code, const void* record)
{
    return Guarded(FeatureComment(), [&] { return FeatureComment().WriteTable(code, record); });
}
int SXFwrite_table_AP202(int code, const void* record)
{
    return Guarded(Ap202(), [&] { return Ap202().WriteTable(code, record); });
}

int SXFwrite_assembly_name(int type, const void* record)
{
    return Guarded(FeatureComment(), [&] { return FeatureComment().WriteAssembly(type, record); });
}
int SXFwrite_assembly_name_AP202(int type, const void* record)
{
    return Guarded(Ap202(), [&] { return Ap202().WriteAssembly(type, record); });
}

int SXFwrite_next_feature(const char* name, const void* record)
{
    return Guarded(FeatureComment(), [&] { return FeatureComment().WriteFeature(name, record); });
}
int SXFwrite_next_feature_AP202(const char* name, const void* record)
{
    return Guarded(Ap202(), [&] { return Ap202().WriteFeature(name, record); });
}

int SXFread_table(int code, void* record, int* end)
{
    return Guarded(FeatureComment(), [&] { return FeatureComment().ReadTable(code, record, end); });
}
int SXFread_table_AP202(int code, void* record, int* end)
{
    return Guarded(Ap202(), [&] { return Ap202().ReadTable(code, record, end); });
}

int SXFread_assembly_name(int type, void** record, int* end)
{
    return Guarded(FeatureComment(), [&] { return FeatureComment().ReadAssembly(type, record, end); });
}
int SXFread_assembly_name_AP202(int type, void** record, int* end)
{
    return Guarded(Ap202(), [&] { return Ap202().ReadAssembly(type, record, end); });
}

int SXFread_next_feature(char* name, void** record, int* end)
{
    return Guarded(FeatureComment(), [&] { return FeatureComment().ReadFeature(name, record, end); });
}
int SXFread_next_feature_AP202(char* name, void** record, int* end)
{
    return Guarded(Ap202(), [&] { return Ap202().ReadFeature(name, record, end); });
}

int SXFdelete_feature(const char* name, void* record)
{
    return Guarded(FeatureComment(),
                   [&] { return SxfDeleteDelivered(FeatureComment(), name == nullptr ? "" : name, 0, record); });
}
int SXFdelete_feature_AP202(const char* name, void* record)
{
    return Guarded(Ap202(), [&] { return SxfDeleteDelivered(Ap202(), name == nullptr ? "" : name, 0, record); });
}

// The one delete call without a twin: it frees the assemblies of either face.
int SXFdelete_assembly(int type, void* record)
{
    return Guarded(FeatureComment(), [&] { return SxfDeleteDelivered(FeatureComment(), nullptr, type, record); });
}

}  // extern "C"

void SxfWriteNextInto(SxfFace face, FileWriter* out) { GetSxfSession(face).WriteNextInto(out); }

std::string SxfLastFailure(SxfFace face) { return GetSxfSession(face).LastFailure(); }

std::vector<std::string> SxfDeliveredFeatures(SxfFace face) { return GetSxfSession(face).Delivered(); }

std::map<std::string, int> SxfPassedOver(SxfFace face) { return GetSxfSession(face).PassedOver(); }
