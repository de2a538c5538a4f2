// One wrapper per call of the SXF common library: each goes to the feature-comment face when
// sxfFileKind is 1 and to the AP202 face otherwise (SxfDeleteAssembly always to the first). Arguments
// and results pass through unchanged, but for the write calls after one the library refused: those
// are passed over (answering -5, as the library would) and the refusal is kept (OrstenState.h), so that
// a file the library will not write ends at once. SxfOpen clears it.
#pragma once

int SxfOpen(const char* fileName, int mode, double tolerance1, double tolerance2, double tolerance3, int level,
            int fileKind, const char* name2, const char* name3, const char* name4, const char* name5);
int SxfClose();
int SxfWriteTable(int code, const void* record);
int SxfWriteAssembly(int type, const void* record);
int SxfWriteFeature(const char* name, const void* record);
int SxfReadTable(int code, void* record, int* end);
int SxfReadAssembly(int type, void** record, int* end);
int SxfReadFeature(char* name, void** record, int* end);
int SxfDeleteFeature(const char* name, void* record);
int SxfDeleteAssembly(int type, void* record);
