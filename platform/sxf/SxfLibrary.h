// The SXF common library: the calls through which drawings are written to SXF files and read back.
// Two faces on one engine, as two libraries would have them: the plain calls serve feature-comment
// files (.sfc), the calls ending in _AP202 serve AP202 files (STEP AP202 Part 21, .p21). Each face has
// its own session, one open file at a time. Records are laid out as SxfRecords.h gives them. Results:
// as each call says, negative on failure (SxfSession.h names them); the last failure of a face is kept
// as one line (SxfLastFailure). README.md beside this header tells what each call does with what it is
// given.
#pragma once

#include <map>
#include <string>
#include <vector>

extern "C" {

// Opens fileName (zero-terminated, of any length) to read (mode 1) or write (mode 2). The three
// tolerances are accepted and not used; level must be 2; the file kind and the four further names are
// not used. 0 when open.
int SXFopen_part21(const char* fileName, int mode, double tolerance1, double tolerance2, double tolerance3,
                   int level, int fileKind, const char* name2, const char* name3, const char* name4,
                   const char* name5);
int SXFopen_AP202(const char* fileName, int mode, double tolerance1, double tolerance2, double tolerance3,
                  int level, int fileKind, const char* name2, const char* name3, const char* name4,
                  const char* name5);

// Ends the session: a written file appears whole, or not at all when a call was refused. 0 when done.
int SXFclose_part21();
int SXFclose_AP202();

// Writes an entry of table code 1-7; answers the code it takes (a layer's number, a colour's code, ...).
int SXFwrite_table(int code, const void* record);
int SXFwrite_table_AP202(int code, const void* record);

// Begins an assembly: 1 the sheet, 2 a composite figure, 3 a composite curve. Answers a composite
// curve's number (1, 2, ...), 0 for the others. The features written after it are its own.
int SXFwrite_assembly_name(int type, const void* record);
int SXFwrite_assembly_name_AP202(int type, const void* record);

// Writes a feature of the assembly written last; name is one of the features of SxfRecords.h. 0 when
// written.
int SXFwrite_next_feature(const char* name, const void* record);
int SXFwrite_next_feature_AP202(const char* name, const void* record);

// Copies the next entry of table code into record: 1 (for layers the layer's number) and end 0; after
// the last 0 and end non-zero.
int SXFread_table(int code, void* record, int* end);
int SXFread_table_AP202(int code, void* record, int* end);

// Gives out the next assembly of type in file order (*record, freed with SXFdelete_assembly): 1 (a
// composite curve's number) and end 0; after the last 0, end non-zero and *record null.
int SXFread_assembly_name(int type, void** record, int* end);
int SXFread_assembly_name_AP202(int type, void** record, int* end);

// Gives out the next feature of the assembly read last: its name into name (64 bytes) and a new record
// (*record, freed with SXFdelete_feature): 1 and end 0; after the last 0, end non-zero.
int SXFread_next_feature(char* name, void** record, int* end);
int SXFread_next_feature_AP202(char* name, void** record, int* end);

// Frees a feature record given out by a read call of either face. 0 when freed (or null).
int SXFdelete_feature(const char* name, void* record);
int SXFdelete_feature_AP202(const char* name, void* record);

// Frees an assembly record given out by a read call of either face. 0 when freed (or null).
int SXFdelete_assembly(int type, void* record);

}  // extern "C"

// ---- Calls of our own ----------------------------------------------------------------------------

enum class SxfFace { FeatureComment, Ap202 };

class FileWriter;

// Makes the face's next open call that writes put the file's bytes into out, a file of the caller's
// being written whole, in place of a file of its own that replaces the name opened: the name then only
// says what the file calls itself (its header's file name) and must still fit the face; the close
// writes the last bytes into out, which stays open, and renames nothing. out must outlive that session;
// the next open call of the face, whatever its mode and result, takes the request (null: none).
void SxfWriteNextInto(SxfFace face, FileWriter* out);

// The last failure of a face's calls as one line; empty when none since the program started.
std::string SxfLastFailure(SxfFace face);
// The names of the features that the face's session open last gave out, in order.
std::vector<std::string> SxfDeliveredFeatures(SxfFace face);
// The annotations of the file the face's session read last that it holds in no record (kinds this
// library does not read, parts a record has no place for), by kind with how many of each; empty when
// that file was refused.
std::map<std::string, int> SxfPassedOver(SxfFace face);
