// Global memory blocks of the Windows API (GlobalAlloc and its family): plain heap blocks behind
// handles that the layer knows, so that a handle freed twice or never made is refused, not followed.
#pragma once

#include "platform/base/Types.h"

typedef HANDLE HGLOBAL;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// A block of bytes (zeroed with GMEM_ZEROINIT); null when it cannot be had. Blocks never move, so a
// moveable block is locked at the same address every time.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// The block's first byte, null for a handle that is no block; counts the locks.
LPVOID GlobalLock(HGLOBAL block);
// TRUE while the block stays locked after this unlock, FALSE when it is unlocked (or no block).
BOOL GlobalUnlock(HGLOBAL block);
// Null when the block was freed; the handle itself when it is no block of the layer.
HGLOBAL GlobalFree(HGLOBAL block);
// The bytes of the block as asked for; 0 for a handle that is no block.
size_t GlobalSize(HGLOBAL block);
