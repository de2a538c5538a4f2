// Opening and closing an SXF file, the assembly calls the host makes directly, and the two test calls.
#pragma once

#include "platform/base/String.h"

extern "C" {

// Show a message box "test" (respectively "test2") with an OK button; 0.
int Transe_Test();
int Transe_Test2();

}  // extern "C"

// Opens path to read (mode 1) or write (mode 2) through the face its extension selects: exactly ".SFC"
// or ".sfc" the feature-comment face (sxfFileKind 1), anything else the AP202 face (2). The path goes to
// the library whole, whatever its length. The last two parameters are not used. The library's result.
int STEP_FileOpen(CString path, int mode, CString, CString);
// Closes the file of the face selected; the library's result.
int STEP_FileClose();
// The next assembly of type of the file read (the library's read-assembly-name); its result.
int STEP_ReadSssemblyName(int type, void*& record, int* end);
// Frees an assembly record given out by a read; always through the feature-comment face's call.
int STEP_DeleteAssembly(int type, void*& record);
