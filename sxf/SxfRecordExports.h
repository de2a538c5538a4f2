// The table, assembly and feature writers: each turns its arguments into one record of the SXF common
// library and hands it over (SxfLibraryCalls.h); the library's result comes back.
#pragma once

#include "platform/base/Collections.h"
#include "sxf/StepRecords.h"

// ---- Tables ------------------------------------------------------------------------------------
int STEP_WriteTableLayer(CString name, int flag);
// The sixteen predefined colour names; results dropped.
void STEP_WriteTablePreColor();
int STEP_WriteTableUserColor(int red, int green, int blue);
// The fifteen predefined line-type names; results dropped.
void STEP_WriteTablePreLineType();
// At most eight pitches are taken: a line type holds no more.
int STEP_WriteTableUserLineType(CString name, int count, double* pitches);
// One width row per element of the array (double*), the end marker included when it holds it.
void STEP_WriteTablePreLineWidth(CPtrArray* widths);
int STEP_WriteTableUserLineWidth(double width);
int STEP_WriteTableTextFont(CString name);

// ---- Assemblies --------------------------------------------------------------------------------
int STEP_WriteAssemblySheet(CString name, int size, int orientation, int width, int height);
int STEP_WriteAssemblyFigure(CString name, int flag);
int STEP_WriteAssemblyBlock(CString name, int flag);
// The result is the new composite curve's number. The layer code is not passed.
int STEP_WriteAssemblyCurve(STEP_TABLECODE code, int flag);

// ---- Features ----------------------------------------------------------------------------------
int STEP_WriteFeaturePointMarker(STEP_TABLECODE code, STEP_POINT point, int marker, double angle, double scale);
int STEP_WriteFeatureLine(STEP_TABLECODE code, STEP_LINE line);
int STEP_WriteFeaturePolyline(STEP_TABLECODE code, int n, STEP_POINT* points);
int STEP_WriteFeatureCircle(STEP_TABLECODE code, STEP_POINT centre, double radius);
int STEP_WriteFeatureArc(STEP_TABLECODE code, STEP_POINT centre, double radius, int direction, double start,
                         double end);
int STEP_WriteFeatureEllipse(STEP_TABLECODE code, STEP_POINT centre, double rx, double ry, double rotation);
int STEP_WriteFeatureEllipseArc(STEP_TABLECODE code, STEP_POINT centre, double rx, double ry, int direction,
                                double rotation, double start, double end);
int STEP_WriteFeatureText(STEP_TABLECODE code, STEP_TEXT text);
int STEP_WriteFeatureSpline(STEP_TABLECODE code, int open, int n, STEP_POINT* points);
int STEP_WriteFeatureFigLocate(STEP_TABLECODE code, CString name, STEP_POINT point, double angle, double ratioX,
                               double ratioY);
int STEP_WriteFeatureSimbol(STEP_TABLECODE code, int flag, CString name, STEP_POINT point, double angle,
                            double scale);
int STEP_WriteFeatureLinearDim(STEP_TABLECODE code, STEP_LINE line, STEP_SUBLINE projection1,
                               STEP_SUBLINE projection2, STEP_ARROW arrow1, STEP_ARROW arrow2, int textFlag,
                               STEP_TEXT text);
int STEP_WriteFeatureAngularDim(STEP_TABLECODE code, STEP_POINT centre, double radius, double start, double end,
                                STEP_SUBLINE projection1, STEP_SUBLINE projection2, STEP_ARROW arrow1,
                                STEP_ARROW arrow2, int textFlag, STEP_TEXT text);
int STEP_WriteFeatureRadiusDim(STEP_TABLECODE code, STEP_LINE line, STEP_ARROW arrow, int textFlag, STEP_TEXT text);
int STEP_WriteFeatureDiameterDim(STEP_TABLECODE code, STEP_LINE line, STEP_ARROW arrow1, STEP_ARROW arrow2,
                                 int textFlag, STEP_TEXT text);
// LABEL and BALLOON: an arrow of code 0 is written as code 7 with its scale times 1e-6 (a tip too
// small to see); the direction code and the arrow point are not passed.
int STEP_WriteFeatureLabel(STEP_TABLECODE code, int n, STEP_POINT* points, STEP_ARROW arrow, int textFlag,
                           STEP_TEXT text);
int STEP_WriteFeatureBalloon(STEP_TABLECODE code, int n, STEP_POINT* points, STEP_POINT centre, double radius,
                             STEP_ARROW arrow, int textFlag, STEP_TEXT text);
int STEP_WriteFeaturePreHatch(STEP_TABLECODE code, CString name, int outer, int n, int* inner);
int STEP_WriteFeatureFillHatch(STEP_TABLECODE code, int outer, int n, int* inner);
// At most four hatch line sets are taken: a hatching holds no more.
int STEP_WriteFeatureUserHatch(STEP_TABLECODE code, int n, STEP_TABLECODE* lineCodes, STEP_POINT* starts,
                               double* spacings, double* angles, int outer, int nInner, int* inner);
int STEP_WriteFeatureTilesHatch(STEP_TABLECODE code, CString name, STEP_POINT point, double v1, double v2,
                                double v3, double v4, double v5, double v6, double v7, int outer, int n,
                                int* inner);
