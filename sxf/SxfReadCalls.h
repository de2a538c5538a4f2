// The reading calls of the SXF common library, each going to the face of the file open (the file kind
// STEP_FileOpen stored): feature-comment files to the plain calls, all others to the AP202 calls.
#pragma once

int SxfReadTable(int code, void* record, int* end);
int SxfReadFeature(char* name, void** record, int* end);
int SxfDeleteFeature(const char* name, void* record);
