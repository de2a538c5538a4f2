// The reader of part files ("*.ccp") and hatch pattern files ("*.hat"): small drawings stored as an
// archive of a preview picture, the extent rectangle of the drawing and its entities, in the record
// layouts of archive version 100. Nothing in the system writes them.
#pragma once

#include "platform/base/String.h"

class CMyObList;
class CVect;
class CWnd;

// Reads the file at fileName: the picture (read and discarded), the extent rectangle into extent (start
// the first corner x1, y1; end the second x2, y2) and the entities, which come back as a new list that
// the caller owns with its entities. A file holding exactly one block gives the block's own entities.
//
// The view is told the version of what follows (WM_CAD_SET_FILE_VERSION with the version-100 banner),
// and after the entities the version-300 banner; without a view the fallback version is set to 100 and
// then 300. A file that cannot be opened throws the class library's file exception before anything is
// announced; an archive exception while reading the entities comes out after the first banner only.
CMyObList* ReadPatternFile(const CString& fileName, CVect& extent);

// The same reading for the parts library, which names the window that is told the versions in place of
// the view (null: the view, as above). A file holding exactly one block is shown to that window first
// (WM_CAD_BLOCK_LOADED with the block, valid only during the send, before the version-300 banner), then
// unwrapped.
CMyObList* ReadPatternFile(const CString& fileName, CVect& extent, CWnd* window);

// The reading both of the above share, for readers that keep what the file holds (a part that stays a
// block): the window (the view when null) is told the version-100 banner, then the picture, the extent
// and the entities are read; the list comes back as read, the caller's with its entities. The closing
// banner is the caller's to send (AnnouncePartFileVersion), also when an exception comes out.
CMyObList* ReadPartFileList(const CString& fileName, CVect& extent, CWnd* window);

// Tells the window (the view when null) the version of the archive by its banner; without either the
// fallback version is set.
void AnnouncePartFileVersion(CWnd* window, const char* banner);
