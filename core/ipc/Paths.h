// The folders the libraries keep their data in (the host program's folder and two folders beside it),
// this machine's IPv4 address and the mail-slot name built from it, and the test whether a file reads.
// Folders end in "/", the layer's path separator.
#pragma once

#include "platform/base/String.h"

// The mail-slot name that the address follows directly.
inline constexpr const char* kVeldorMailSlotPrefix = "\\\\.\\mailslot\\ZELVA5_TO_VELDOR_DATA";

// The folder of the host program (the module the libraries run in), ending in "/"; empty when the
// program's file name is not known.
CString _GetAppPath();
// _GetAppPath() + "ExcelData/".
CString _GetExcelFilePath();
// _GetAppPath() + "SystemData/".
CString _GetSystemFilePath();
// This machine's IPv4 address in dotted decimal: the first address of its host name's list; empty
// when the name cannot be taken or looked up, or has no IPv4 address.
CString _GetIpAddress();
// The first IPv4 address of a host name's list in dotted decimal; empty when there is none.
CString FirstIPv4AddressOf(const char* hostName);
// kVeldorMailSlotPrefix + _GetIpAddress().
CString _GetDirName();
// 1 when the path, without its leading and trailing white space, opens for reading; else 0.
int IsFileRead(CString path);
