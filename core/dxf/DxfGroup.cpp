// Reading DXF text files a group at a time.
#include "core/dxf/DxfGroup.h"

#include "core/dxf/DxfUnits.h"
#include "core/linetypes/TextScan.h"
#include "platform/base/File.h"

#include <cmath>
#include <limits>
#include <utility>

BOOL ReadDxfGroup(CStdioFile* file, int& code, CString& value)
{
    if (file == nullptr)
        return FALSE;
    // Both lines are short (they fit a string's own storage): no allocation. The value line is read
    // apart, so that a file ending after its code line leaves value as it was.
    CString codeLine;
    if (!file->ReadString(codeLine))
        return FALSE;
    CString valueLine;
    if (!file->ReadString(valueLine))
        return FALSE;
    code = LeadingInt(codeLine.str().c_str());
    value = std::move(valueLine);
    return TRUE;
}

double DxfNumber(const CString& value)
{
    const char* text = value.str().c_str();
    double number = 0.0;
    return ScanDouble(text, number) ? number : 0.0;
}

int DxfInteger(const CString& value)
{
    const double number = DxfNumber(value);
    if (number >= (double)std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (number <= (double)std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return (int)number;
}

double DxfPaperLength(const CString& value, int scale)
{
    const double paper = DxfNumber(value) * _dxf_mm_m() / scale;
    return std::isfinite(paper) ? paper : 0.0;
}

double DxfPaperCoordinate(const CString& value, int scale)
{
    const double unit = _dxf_mm_m();
    return DxfWritingBack(DxfPaperLength(value, scale), DxfNumber(value),
                       [&](double paper) { return paper * scale / unit; });
}

double DxfPaperSize(const CString& value, int scale)
{
    const double unit = _dxf_mm_m();
    return DxfWritingBack(DxfPaperLength(value, scale), DxfNumber(value),
                       [&](double paper) { return paper / unit * scale; });
}
