// CRocknetSuuryouData: the quantities of a rockfall net counted from its entities by their names (rope
// lengths, part counts, the mesh area), kept in up to 20 rows with the calculation settings, sorted into a
// fixed order and drawn as a table with the columns "部材", "規格", "合計数量", "単位", "備考".
//
// An entity name has '#'-separated fields: what the entity is ("ROPE", "NET" or a part type name), its
// spec and its role ("MAIN", "SUB", "HUNG", "EXT"). Entities without a name are not counted.
#pragma once

#include "platform/base/String.h"

#include <vector>

class CLine;
class CMyObList;
class CObList;
class CVect;

// One row of the list.
struct ROCKNET_SUURYOU_ITEM {
    CString m_name;         // the entity name the row collects; empty: a free row
    int m_type = 0;         // 0 count of pieces, 1 length in metres, 2 area in square metres
    double m_quantity = 0.0;
    int m_count = 0;        // -1 on the mesh area row
    CString m_quantityText; // the quantity as typed in the summary grid
    CString m_unit;         // empty: the unit of the type when the table is drawn
    CString m_remark;
    int m_changed = 0;      // 1 when edited in the summary grid

    // The row's place in the sorted order: ropes (main, hanging, others), the mesh, the parts by kind and
    // role.
    int GetSortKey() const;
};

class CRocknetSuuryouData {
public:
    static constexpr int kItems = 20;

    CRocknetSuuryouData();

    // The six settings from and to the shared list.
    void LoadSetting();
    void StoreSetting() const;

    void ClearItems();
    // 1 when no row has a name.
    int IsEmptyItems() const;
    // The index of the first row without a name, kItems when all have one.
    int GetItemCount() const;
    // The row of name, taken when new; -1 for an empty name or a full list.
    int FindOrAddItem(CString name);
    // Recounts the rows from the entities; with setUnits 0 the rows keep their units by position.
    void Calc(CMyObList* strokes, int setUnits);
    // The mesh area of the cells the main ropes enclose, m²; with cells given the cells are handed over.
    // The cells of a regular net (straight vertical and horizontal main ropes, each reaching across all
    // the ropes of the other kind, a single row or column of them included) are worked out directly, in
    // time linear in the cells; other ropes go through CalcNetAreaByPolygons. m_cellsFound tells which.
    double CalcNetArea(CMyObList* strokes, CMyObList* cells);
    // The same with the cells found by building the polygons the main ropes enclose, whatever the ropes;
    // its time grows faster than the square of the cells.
    double CalcNetAreaByPolygons(CMyObList* strokes, CMyObList* cells);
    int IsTopCell(CLine* cell, CMyObList* cells);
    // IsTopCell's answer for every cell of the list, found through an index of the cells by columns along
    // x instead of testing every pair of cells.
    static std::vector<bool> FindTopCells(const std::vector<CLine*>& cells);
    void GetMainRopes(CMyObList* strokes, CObList* out);
    void SortItems();
    void SwapItems(int a, int b);
    void SetChanged(int index, int mark);
    // The table, a new list of lines and texts the caller owns.
    CMyObList* MakeHyou();

    // The fill colour of the cells handed over by CalcNetArea.
    static constexpr unsigned kCellFill = 0x400000;

    ROCKNET_SUURYOU_ITEM m_item[kItems];
    CString m_areaRemark;
    // How the last mesh area found its cells: not at all (no main ropes), from the rows and columns of a
    // regular net, or by building polygons.
    enum class CellsFound { NotFound, FromGrid, ByPolygons };
    CellsFound m_cellsFound = CellsFound::NotFound;
    double m_overlap = 0.3;
    double m_topFold = 0.2;
    double m_foldLength = 1.0;
    int m_foldOn = 0;
    int m_gripsMain = 1;
    int m_gripsSub = 1;
    // The different names the last Calc found no free row for.
    int m_namesLeftOut = 0;

    // The process's shared list, kept from one run of the quantity summary to the next.
    static CRocknetSuuryouData m_shared;

private:
    double CalcNetArea(CMyObList* strokes, CMyObList* cells, bool gridFirst);
    // One cell's share of the mesh area, m²: its area (paper mm²) and its box (paper mm) at the scale,
    // with the overlap along its height and, for a cell at the top, the fold along its width.
    double CellQuantity(double area, const CVect& box, bool top, double scale) const;
};
