// A file form of the SXF library: how the calls of a writing session become bytes, and how the bytes of
// a file become the instances a reading session gives out. The sessions, their checks and their codes
// are the same for every form; a form only changes the bytes.
#pragma once

#include "platform/sxf/SxfSchema.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Where a writer's bytes go, in order.
using SxfSink = std::function<void(std::string_view)>;

// What the header of a written file says besides the form's own texts.
struct SxfFileHeader {
    std::string fileName;      // without folder
    std::int64_t unixSeconds;  // the time stamp, from the platform's clock
};

// Takes the calls of a writing session that its checks accepted, in call order.
class SxfFormWriter {
public:
    virtual ~SxfFormWriter() = default;
    virtual void Table(const SxfKind& kind, const void* record) = 0;      // not the width list's end marker
    virtual void Assembly(const SxfKind& kind, const void* record) = 0;   // the features after it are its own
    virtual void Feature(const SxfKind& kind, const void* record) = 0;
    // Writes what the form held back and the file's end.
    virtual void Finish() = 0;
};

// One instance of a file as read: a table entry, an assembly or a feature, in file order.
struct SxfInstance {
    std::uint64_t number = 0;  // the file's own instance number, for messages
    const SxfKind* kind = nullptr;
    SxfRecordPtr record;
};

// What the header of a file says it is.
enum class SxfFileMode { FeatureComment, Ap202 };

struct SxfForm {
    SxfFileMode mode;
    // A writer for a new file; null when this form is not written yet.
    std::unique_ptr<SxfFormWriter> (*makeWriter)(const SxfFileHeader& header, SxfSink sink);
    // The instances of a whole file, or a refusal; null when this form is not read yet. The annotations
    // the file holds in no record (kinds this library does not read, parts a record has no place for)
    // are counted by kind into passedOver.
    void (*parse)(std::string_view bytes, std::vector<SxfInstance>& instances, std::map<std::string, int>& passedOver);
};

// The feature-comment form (.sfc).
const SxfForm& SfcForm();
// The AP202 form (.p21).
const SxfForm& Ap202Form();
