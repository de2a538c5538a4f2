// DXF input of blocks: BLOCK definitions and INSERT references.
#include "core/entities/Block.h"

#include "core/entities/MyObList.h"

int CBlock::SetBlockFromDxf(CStdioFile*, dxfLTypes*, CString&, CObList*) { return -1; }

CMyObList* CBlock::GetDxfInsertBlock(CStdioFile*, dxfLTypes*, CString&, CObList*) { return nullptr; }
