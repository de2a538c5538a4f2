// The stroke font: Shift-JIS characters drawn as polylines read from a font file, so that texts of
// charset -1 look the same on the screen, on printers and on pen plotters. One font file is open per
// process; the host opens it once and closes it at the end.
#pragma once

class CDC;
class CViewInfo;

// The glyph buffer: bytes 0 and 1 hold the number n of data bytes (byte 0 = n mod 256, byte 1 =
// n / 256), then n signed bytes: pairs (dx, dy) of moves in glyph units (each -95 .. 95, from (0, 0) at
// the start of the glyph), 100 for pen down, -100 for pen up. GetGfont never writes more than
// kGlyphBufferSize bytes; a glyph whose data would not fit is treated as one the font does not have.
constexpr int kGlyphBufferSize = 1024;
constexpr int kGlyphPenDown = 100;
constexpr int kGlyphPenUp = -100;

// Kinds of GetGfont.
constexpr int kGlyphWritten = 1;
constexpr int kGlyphStringEnd = 2;
constexpr int kGlyphMissing = 3;

// Opens the font file for the process and returns the status: 0 when it opened, -1 when it is missing,
// unreadable, too short for its index table, or has an index entry that points outside the file (no
// file is open then, and a later call may try again). When a file is already open nothing happens and
// the status of the last open or glyph fetch is returned.
int OpenGfont(char* path);
// Registers text as the string that GetGfont walks. The pointer is kept, not the text, so the text must
// outlive the walk. Returns 0.
int RegGfont(char* text);
// Fetches the glyph of the next character of the registered string into buffer (kGlyphBufferSize
// bytes) and moves past the character. Returns -1 when no font file is open, without a buffer, or when
// the file ends before the character's last word; otherwise 0 with *kind kGlyphWritten,
// kGlyphStringEnd (header 0, nothing consumed) or kGlyphMissing (header 0, the character consumed).
int GetGfont(int* kind, char* buffer);
// Closes the font file, if one is open. Returns 0.
int CloseGfont();

// Draws text with its reference point at (x, y) in paper millimetres with the selected pen: charWidth
// is the width of a double-byte character (a single-byte one has half), charHeight the height, pitch
// the extra advance after each character, lineStep a move along y after each character, angleDeg the
// angle in degrees about (x, y), flags the position flags of a text and totalWidth the width of the
// whole string for the horizontal alignment. draw 0 walks the string without drawing. Drawing stops at
// the first character whose glyph cannot be fetched; the status becomes that of the last fetch.
void Kv_disp(CViewInfo* viewInfo, CDC* dc, char* text, int draw, double x, double y, double charWidth,
             double charHeight, double pitch, double lineStep, double angleDeg, unsigned int flags,
             double totalWidth);
