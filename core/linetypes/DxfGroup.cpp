// Reading DXF text files a group at a time.
#include "core/linetypes/DxfGroup.h"

#include "core/linetypes/TextScan.h"
#include "platform/File.h"

BOOL ReadDxfGroup(CStdioFile* file, int& code, CString& value)
{
    if (file == nullptr)
        return FALSE;
    CString codeLine;
    if (!file->ReadString(codeLine))
        return FALSE;
    CString valueLine;
    if (!file->ReadString(valueLine))
        return FALSE;
    // Both outputs are written only after both lines have been read, so a group cut off after its
    // code line leaves code unchanged as well as value.
    code = LeadingInt(codeLine);
    value = valueLine;
    return TRUE;
}

double DxfNumber(const CString& value)
{
    const char* text = value.GetString();
    double number = 0.0;
    return ScanDouble(text, number) ? number : 0.0;
}
