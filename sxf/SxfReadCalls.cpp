/*
 * Forwards table reads, feature reads and feature deletes to the call set that sxfFileKind
 * selects, looked up afresh each time, so the kind must not change mid-file.
 */
#include "sxf/SxfReadCalls.h"

#include "platform/sxf/SxfTransfer.h"

extern int sxfFileKind;

namespace {
const SxfFaceCalls& Calls() { return SxfCallsOf(sxfFileKind == 1 ? SxfFace::FeatureComment : SxfFace::Ap202); }
}  // namespace

int SxfReadTable(int code, void* record, int* end) { return Calls().readTable(code, record, end); }
int SxfReadFeature(char* name, void** record, int* end) { return Calls().readFeature(name, record, end); }
int SxfDeleteFeature(const char* name, void* record) { return Calls().deleteFeature(name, record); }
