// CCom61, the polyline from a point file: the user chooses a text file of full-size coordinates in
// metres, one "x,y" point a line; the points, converted to paper millimetres through the view's
// coordinate origin and drawing scale, are added to the document as one polyline, and the command ends.
#pragma once

#include "commandbase/ComBase.h"
#include "core/geometry/DPoint.h"

#include <vector>

class CStdioFile;

// The message shown for a file whose lines are not all points.
constexpr const char* kPointFileUnreadable = "読み込めないファイル形式です。";

// The conversion of full-size coordinates (metres) to paper millimetres: the coordinate origin's
// full-size position and its place on the paper, and the drawing scale's denominator.
struct PointFileOrigin {
    CDPoint real;
    CDPoint paper;
    double scale = 1.0;
};

// One line of a point file: two decimal numbers separated by a comma, blanks allowed before each
// number and around the comma, anything after the second number ignored. False when the line does not
// give both numbers or gives one that is not finite.
bool ReadPointFileLine(const char* line, double& x, double& y);
// The paper point of full-size point (x, y).
CDPoint PointFileToPaper(double x, double y, const PointFileOrigin& origin);
// Every line of the file to the end, converted. False (points cleared) when a line is not a point, when
// the file holds something that is no text (a NUL byte), or when a converted point is not finite.
bool ReadPointFile(CStdioFile& file, const PointFileOrigin& origin, std::vector<CDPoint>& points);

class CCom61 : public CComBase {
public:
    // The command ends after its one entry.
    CCom61();
    ~CCom61() override;
    CCom61(const CCom61&) = delete;
    CCom61& operator=(const CCom61&) = delete;

    // Runs the whole command (OnEntryStroke).
    void OnCommandChoice() override;
    // Asks for the file, reads it and hands its polyline to the document (WM_CAD_ADD_STROKE). Every
    // path ends the command once. The polyline handed over, or null.
    CStroke* OnEntryStroke() override;
    CString GetComCaption() override;
};
