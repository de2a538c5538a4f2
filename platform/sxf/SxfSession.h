// A session of the SXF library: one open file of one face, from the open call to the close call. A
// writing session checks each call against the codes written before and hands what it accepts to its
// form's writer; a reading session reads and checks the whole file when it opens and then gives out
// its tables, assemblies and features in file order. The records it gives out belong to the caller,
// who frees them with the delete calls.
#pragma once

#include "platform/sxf/SxfCodes.h"
#include "platform/sxf/SxfForm.h"
#include "platform/sxf/SxfLibrary.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class FileWriter;
class ReplacementFile;

// The results of the calls besides those that give a code or a count.
enum SxfResult : int {
    kSxfOk = 0,
    kSxfMisuse = -1,          // no session for the call, a call of the other mode, a null argument, an unknown code
    kSxfRefusedCall = -2,     // a record the checks refused: the writing session has failed
    kSxfFileFailure = -3,     // the file could not be opened, read or written
    kSxfRefusedFile = -4,     // the file read is not one this face takes, or breaks the form's rules
    kSxfFailedSession = -5,   // a call after a refusal, and the close of such a session
};

// A file read whole and checked: the tables in file order, the assemblies of each type in file order
// with their features.
class SxfReadModel {
public:
    // Takes the instances of a file: the tables wherever they stand, then each feature into the
    // assembly that follows it, every record checked as a writing session checks it. Refusals name the
    // instance.
    explicit SxfReadModel(std::vector<SxfInstance> instances);

    // The next entry of table code copied into record: its place in the table from 1, 0 after the last.
    int NextTable(int code, void* record);
    // The next assembly of type, handed over with its number (a composite curve's, else 1); null after
    // the last. Its features come next.
    SxfRecordPtr NextAssembly(int type, int& number);
    // The next feature of the assembly given last, handed over; false after the last (or with none).
    bool NextFeature(const SxfKind*& kind, SxfRecordPtr& record);

private:
    struct Assembly {
        SxfRecordPtr record;
        int number = 1;
        std::vector<SxfInstance> features;
    };

    std::vector<SxfRecordPtr> m_tables[8];
    std::size_t m_nextTable[8] = {};
    std::vector<Assembly> m_assemblies[4];
    std::size_t m_nextAssembly[4] = {};
    Assembly* m_current = nullptr;
    std::size_t m_nextFeature = 0;
};

class SxfSession {
public:
    SxfSession(SxfFace face, const SxfForm* form);
    ~SxfSession();
    SxfSession(const SxfSession&) = delete;
    SxfSession& operator=(const SxfSession&) = delete;

    int Open(const char* fileName, int mode, int level);
    // The next open that writes writes into out (SxfWriteNextInto).
    void WriteNextInto(FileWriter* out) { m_nextInto = out; }
    int Close();

    int WriteTable(int code, const void* record);
    int WriteAssembly(int type, const void* record);
    int WriteFeature(const char* name, const void* record);

    int ReadTable(int code, void* record, int* end);
    int ReadAssembly(int type, void** record, int* end);
    int ReadFeature(char* name, void** record, int* end);

    // The last failure of this face as one line; empty when none since the face was loaded.
    const std::string& LastFailure() const { return m_lastFailure; }
    // The features the session open last gave out, by name, in order.
    std::vector<std::string> Delivered() const;
    // The annotations of the file the session read last that it holds in no record, by kind with how
    // many of each; empty after a file that was refused, written or not read yet.
    const std::map<std::string, int>& PassedOver() const { return m_passedOver; }
    // Records a failure of a call of this face.
    int Fail(int result, const std::string& message);

private:
    enum class State { Closed, Writing, Reading };

    int OpenForWriting(const std::string& path, FileWriter* into);
    int OpenForReading(const std::string& path);
    int Written(const std::string& call, int result);

    SxfFace m_face;
    const SxfForm* m_form;   // null: this face's form is not built yet
    State m_state = State::Closed;
    std::string m_refusal;   // the first refused write call of the session; empty while none was
    std::string m_lastFailure;
    std::vector<const char*> m_delivered;
    std::map<std::string, int> m_passedOver;

    // Writing: into a file of its own that replaces the name at close, or into the caller's.
    FileWriter* m_nextInto = nullptr;
    std::unique_ptr<ReplacementFile> m_file;
    std::unique_ptr<SxfFormWriter> m_writer;
    SxfCodebook m_codes;
    // Reading.
    std::unique_ptr<SxfReadModel> m_model;
};

// The session of a face, made when first asked for.
SxfSession& GetSxfSession(SxfFace face);

// Frees a record that a read call of either face gave out: a feature (name given) or an assembly (type
// given). A record not given out by the library, or given out as something else, is refused and left.
int SxfDeleteDelivered(SxfSession& reporter, const char* featureName, int assemblyType, void* record);
