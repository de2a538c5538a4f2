// The steps the selection commands share: copies of the selected entities in place, and the exchange
// of the selection for a list of new entities as one operation of the document.
#pragma once

#include <functional>

class CComBase;
class CMyObList;
class CObjManage;

// The start of a command that works on the selection: with one, the selection phase ends and the
// command makes its entry at once; without, it waits in the selection phase with automatic setting on,
// for the host's pick tool.
void EnterOrWaitForSelection(CComBase* command);
// The selection made: the selection phase ends and the command makes its entry.
void EnterSelection(CComBase* command);

// Copies of the document's selected entities at their place; never null (an empty list when nothing
// is selected). The caller owns the list and its entities.
CMyObList* CopySelectionInPlace(CObjManage* manage);

// Moves the selected entities to the deleted list and appends the entities of list in their place,
// both under the next operation number; their area is repainted. The entities become the document's,
// the list object is deleted.
void ReplaceSelectionQuietly(CObjManage* manage, CMyObList* list);

// Erases the selected entities under the next operation number (their area repainted), then hands
// list to the view, which appends its entities under that same number, and draws them.
// The entities become the document's, the list object is deleted.
void ReplaceSelectionThroughView(CObjManage* manage, CMyObList* list);

// The end of a conversion: when result holds entities, they replace the selection as the command's one
// operation; the copies the result was made from are freed, and so is what is left of the result. The
// command's end is posted either way.
void ReplaceSelectionAndEnd(CComBase* command, CMyObList* copies, CMyObList* result);

// The entry of the commands that give the selection new group ids: when the copies of the selection in
// place number at least minCount, regroup sets their ids and returns the list that goes in (the copies
// themselves, or a list it made in their stead after freeing them), which replaces the selection quietly
// as the command's one operation; fewer copies are freed. The guide line is cleared and the command's
// end posted either way.
void RegroupSelectionAndEnd(CComBase* command, int minCount,
                            const std::function<CMyObList*(CObjManage*, CMyObList*)>& regroup);

// Draws the entities of list in the view as entered, on a transparent background.
void DrawEntered(CMyObList* list);

// Posts the end of the running command to the main window.
void PostEndCommand();

// Asks the view to deselect every entity of the drawing.
void ClearViewSelection();

// Shows an empty guide line.
void ClearGuide();
