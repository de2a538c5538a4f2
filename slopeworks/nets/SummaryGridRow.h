// One row of the net quantity summary grid read back into a row of the quantity list: the member and spec
// columns give the entity name, the unit decides whether the quantity text is a count, an area or a length.
#pragma once

#include "slopeworks/nets/RocknetSuuryouData.h"

#include "platform/base/String.h"

// The columns of a summary grid row, from 1: member, spec, quantity, unit, remark.
constexpr int kSummaryGridColumns = 5;

// Row types of the quantity list by the unit typed in the grid: 0 count, 1 length, 2 area.
int SummaryRowTypeOfUnit(const CString& unit);

// The row's name, type, quantity or count, quantity text, unit and remark from the five texts. The
// changed mark, and the count of a length or area row and the quantity of a count row, stay as they were.
void ReadSummaryGridRow(const CString (&cells)[kSummaryGridColumns], ROCKNET_SUURYOU_ITEM& item);
