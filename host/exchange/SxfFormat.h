// CSxfFormat: SXF files as a drawing format of the host, through the exports of the SXF exchange
// library. The extension gives the form: ".sfc" or ".SFC" a feature-comment file, anything else an
// AP202 file (".p21"). The drawing is written in paper millimetres with the sheet's lower-left corner
// at 0, 0.
#pragma once

#include "host/exchange/DrawingFormat.h"

#include <string>
#include <vector>

class FileWriter;

class CSxfFormat : public IDrawingFormat {
public:
    const char* Name() const override { return "SXF"; }
    std::string FileKind() const override { return "an SXF file"; }
    // An ISO 10303-21 file whose header has the SXF description and the associative draughting schema.
    bool Recognizes(const unsigned char* head, std::size_t count) const override;
    // Reading counts the features the library gave out by name, and those no converter takes as skipped.
    bool CountsEntityKinds() const override { return true; }
    bool Read(CHostView* view, const char* path, const DrawingExchangeSettings& settings, HostReadReport& report,
              CString& error, const HostProgress& progress) const override;
    bool Write(CHostView* view, const char* path, const DrawingExchangeSettings& settings, CString& error,
               const HostProgress& progress) const override;
    bool WriteInto(CHostView* view, FileWriter& out, const DrawingExchangeSettings& settings, CString& error,
                   const HostProgress& progress) const override;
};

// Writes the drawing view shows to path as SXF; false with a one-line error when it cannot, and then
// nothing new is left under path. The form and the sheet's name follow path.
bool WriteSxfDrawing(CHostView* view, const char* path, CString& error, const HostProgress& progress = {});
// The same into out, a file being written whole that stays open: the form, the sheet's name and the
// name inside the file follow out.Name(), the name the file is to have.
bool WriteSxfDrawing(CHostView* view, FileWriter& out, CString& error, const HostProgress& progress = {});

// The files of the drawing's raster images, in drawing order: each is written as a figure named after
// its file name.
std::vector<std::string> SxfRasterImageFiles(CHostView* view);

// The sheet's SXF size code (0-4 for A0-A4, 9 for any other size) and orientation (0 upright, 1 lying)
// of a paper of width x height millimetres.
void SxfSheetSize(double width, double height, int& size, int& orientation);

// Reads the SXF file at path into the drawing of view's document (SxfFormatRead.cpp). The drawing is
// replaced only when the whole file has been read; on failure it stays as it was, the result is false
// and error holds one line naming the file.
bool ReadSxfDrawing(CHostView* view, const char* path, const DrawingExchangeSettings& settings,
                    HostReadReport& report, CString& error, const HostProgress& progress = {});
