// The sessions of the SXF library, the file read whole, and the records given out.
#include "platform/sxf/SxfSession.h"

#include "platform/base/File.h"
#include "platform/base/ReplacementFile.h"
#include "platform/base/String.h"
#include "platform/base/Time.h"
#include "platform/sxf/SxfRecords.h"
#include "platform/sxf/SxfStep.h"
#include "platform/sxf/SxfValues.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// ---- The records given out, whichever face gave them

struct GivenRecord {
    const SxfKind* kind;
    void (*destroy)(void*);
};

std::unordered_map<void*, GivenRecord>& GivenRecords()
{
    static std::unordered_map<void*, GivenRecord> records;
    return records;
}

void* HandOut(const SxfKind& kind, SxfRecordPtr record)
{
    void* given = record.get();
    GivenRecords().emplace(given, GivenRecord{&kind, record.get_deleter().destroy});
    return record.release();
}

void DestroyEmptyFeature(void* record) { delete static_cast<SxfEmptyFeature*>(record); }

std::string Label(const SxfInstance& instance)
{
    return FormatString("#%llu %s: ", (unsigned long long)instance.number, instance.kind->keyword);
}

// Runs a check of an instance; a refusal is made to name it.
template <class Check>
auto Labelled(const SxfInstance& instance, Check check)
{
    try {
        return check();
    } catch (const SxfRefusal& refusal) {
        SxfRefuse(Label(instance) + refusal.message);
    }
}

// A message on one line: control bytes (a line end in a name) shown as '?'.
std::string OneLine(std::string message)
{
    for (char& ch : message)
        if ((unsigned char)ch < 0x20 || ch == 0x7F)
            ch = '?';
    return message;
}

bool EndsWithSfc(std::string_view path)
{
    if (path.size() < 4)
        return false;
    const std::string_view extension = path.substr(path.size() - 4);
    return extension[0] == '.' && (extension[1] | 0x20) == 's' && (extension[2] | 0x20) == 'f' &&
           (extension[3] | 0x20) == 'c';
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The file read

SxfReadModel::SxfReadModel(std::vector<SxfInstance> instances)
{
    // The tables first, wherever they stand: every code a feature names is then known.
    SxfCodebook codes;
    for (SxfInstance& instance : instances) {
        if (instance.kind->group != SxfGroup::Table)
            continue;
        bool isRow = true;
        Labelled(instance, [&] { return codes.TakeTable(*instance.kind, instance.record.get(), isRow); });
        if (isRow)
            m_tables[instance.kind->code].push_back(std::move(instance.record));
    }
    // Each assembly takes the features before it, checked as a writing session checks them.
    std::vector<SxfInstance> features;
    for (SxfInstance& instance : instances) {
        if (instance.kind->group == SxfGroup::Feature) {
            features.push_back(std::move(instance));
            continue;
        }
        if (instance.kind->group != SxfGroup::Assembly)
            continue;
        Assembly assembly;
        assembly.number = Labelled(instance, [&] { return codes.BeginAssembly(*instance.kind, instance.record.get()); });
        for (SxfInstance& feature : features) {
            Labelled(feature, [&] { codes.CheckFeature(*feature.kind, feature.record.get()); });
            if (feature.kind->emptyRecord)
                feature.record = SxfRecordPtr(new SxfEmptyFeature(), SxfRecordDeleter{&DestroyEmptyFeature});
        }
        assembly.record = std::move(instance.record);
        assembly.features = std::move(features);
        features.clear();
        m_assemblies[instance.kind->code].push_back(std::move(assembly));
    }
    if (!features.empty())
        SxfRefuse(Label(features.front()) + "no assembly follows the feature");
}

int SxfReadModel::NextTable(int code, void* record)
{
    if (m_nextTable[code] >= m_tables[code].size())
        return 0;
    SxfAssignRecord(*SxfTableKind(code), record, m_tables[code][m_nextTable[code]++].get());
    return (int)m_nextTable[code];
}

SxfRecordPtr SxfReadModel::NextAssembly(int type, int& number)
{
    if (m_nextAssembly[type] >= m_assemblies[type].size()) {
        m_current = nullptr;
        return SxfRecordPtr();
    }
    m_current = &m_assemblies[type][m_nextAssembly[type]++];
    m_nextFeature = 0;
    number = m_current->number;
    return std::move(m_current->record);
}

bool SxfReadModel::NextFeature(const SxfKind*& kind, SxfRecordPtr& record)
{
    if (m_current == nullptr || m_nextFeature >= m_current->features.size())
        return false;
    SxfInstance& feature = m_current->features[m_nextFeature++];
    kind = feature.kind;
    record = std::move(feature.record);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Sessions

SxfSession::SxfSession(SxfFace face, const SxfForm* form) : m_face(face), m_form(form) {}

SxfSession::~SxfSession() = default;

int SxfSession::Fail(int result, const std::string& message)
{
    m_lastFailure = OneLine(message);
    return result;
}

std::vector<std::string> SxfSession::Delivered() const { return std::vector<std::string>(m_delivered.begin(), m_delivered.end()); }

int SxfSession::Open(const char* fileName, int mode, int level)
{
    FileWriter* const into = std::exchange(m_nextInto, nullptr);
    if (m_state != State::Closed)
        return Fail(kSxfMisuse, "open: a file is open already; close it first");
    if (fileName == nullptr)
        return Fail(kSxfMisuse, "open: no file name");
    // The name may be longer than the 257 bytes of the callers' buffers: it is read up to its zero and
    // never further.
    const std::size_t length = strnlen(fileName, PATH_MAX);
    if (length == 0 || length == PATH_MAX)
        return Fail(kSxfMisuse, FormatString("open: the file name is empty or longer than %d bytes", PATH_MAX - 1));
    const std::string path(fileName, length);
    if (level != 2)
        return Fail(kSxfMisuse, FormatString("open %s: level %d; only level 2 files are served", path.c_str(), level));
    if (mode != 1 && mode != 2)
        return Fail(kSxfMisuse, FormatString("open %s: mode %d; 1 reads, 2 writes", path.c_str(), mode));
    if (m_face == SxfFace::FeatureComment && !EndsWithSfc(path))
        return Fail(kSxfRefusedFile, "open " + path + ": the feature-comment calls serve .sfc files only");
    m_refusal.clear();
    m_delivered.clear();
    m_passedOver.clear();
    return mode == 1 ? OpenForReading(path) : OpenForWriting(path, into);
}

int SxfSession::OpenForWriting(const std::string& path, FileWriter* into)
{
    if (m_form == nullptr || m_form->makeWriter == nullptr)
        return Fail(kSxfRefusedFile, "open " + path + ": writing AP202 files is not built yet");
    const std::size_t slash = path.rfind('/');
    SxfFileHeader header{path.substr(slash == std::string::npos ? 0 : slash + 1), GetClock().UnixSeconds()};
    for (char ch : header.fileName)
        if ((unsigned char)ch < 0x20 || ch == 0x7F)
            return Fail(kSxfRefusedFile, "open " + path + ": the file name holds a control byte");
    FileWriter* file = into;
    if (file == nullptr) {
        try {
            m_file = std::make_unique<ReplacementFile>(path.c_str());
        } catch (const CFileException& error) {
            return Fail(kSxfFileFailure, "open " + path + ": " + error.Describe());
        }
        file = m_file.get();
    }
    m_writer = m_form->makeWriter(header, [file](std::string_view bytes) { file->Write(bytes); });
    m_codes = SxfCodebook();
    m_state = State::Writing;
    return kSxfOk;
}

int SxfSession::OpenForReading(const std::string& path)
{
    // The file's bytes, read into memory that is not cleared first: it is written over whole.
    std::unique_ptr<char[]> buffer;
    std::string_view bytes;
    {
        // Through the platform's file: a device or a pipe is refused, not waited on.
        CFile file;
        CFileException cause;
        if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &cause))
            return Fail(kSxfFileFailure, "open " + path + ": " + std::strerror((int)cause.m_lOsError));
        try {
            const ULONGLONG size = file.GetLength();
            buffer.reset(new char[(std::size_t)size]);
            std::size_t done = 0;
            while (done < size) {
                const UINT got = file.Read(buffer.get() + done, (UINT)std::min<ULONGLONG>(size - done, UINT_MAX));
                if (got == 0)
                    break;
                done += got;
            }
            if (done != size)
                return Fail(kSxfFileFailure, "open " + path + ": the file cannot be read");
            bytes = std::string_view(buffer.get(), done);
        } catch (const CFileException&) {
            return Fail(kSxfFileFailure, "open " + path + ": the file cannot be read");
        } catch (const std::bad_alloc&) {
            return Fail(kSxfFileFailure, "open " + path + ": out of memory");
        }
    }
    try {
        if (m_form == nullptr || m_form->parse == nullptr) {
            if (ReadSxfStepHeader(bytes).mode == SxfFileMode::FeatureComment)
                SxfRefuse("a feature-comment file: the AP202 calls do not read it (its name must end in .sfc or .SFC)");
            SxfRefuse("reading AP202 files is not built yet");
        }
        std::vector<SxfInstance> instances;
        std::map<std::string, int> passedOver;
        m_form->parse(bytes, instances, passedOver);
        bytes = std::string_view();
        buffer.reset();
        m_model = std::make_unique<SxfReadModel>(std::move(instances));
        m_passedOver = std::move(passedOver);
    } catch (const SxfRefusal& refusal) {
        return Fail(kSxfRefusedFile, "open " + path + ": " + refusal.message);
    } catch (const std::bad_alloc&) {
        return Fail(kSxfFileFailure, "open " + path + ": out of memory");
    }
    m_state = State::Reading;
    return kSxfOk;
}

int SxfSession::Close()
{
    const State state = m_state;
    m_state = State::Closed;
    m_model.reset();
    if (state == State::Closed)
        return Fail(kSxfMisuse, "close: no file is open");
    if (state == State::Reading)
        return kSxfOk;
    // A file is written whole or not at all: a failed session leaves what the name held before (a file
    // of the caller's is the caller's to drop).
    std::unique_ptr<ReplacementFile> file = std::move(m_file);
    std::unique_ptr<SxfFormWriter> writer = std::move(m_writer);
    if (!m_refusal.empty())
        return Fail(kSxfFailedSession, "close: the file was not written, since a call was refused (" + m_refusal + ")");
    try {
        writer->Finish();
        if (file)
            file->Commit();
    } catch (const CFileException& error) {
        return Fail(kSxfFileFailure, "close: " + error.Describe());
    }
    return kSxfOk;
}

// Runs a write call: a refusal fails the session, so that its file is never written, and is kept as
// the session's refusal.
template <class Call>
int GuardWrite(SxfSession& session, std::string& refusal, const std::string& call, Call run)
{
    auto refuse = [&](int result, const std::string& why) {
        refusal = call + ": " + why;
        return session.Fail(result, refusal);
    };
    try {
        return run();
    } catch (const SxfRefusal& error) {
        return refuse(kSxfRefusedCall, error.message);
    } catch (const CFileException& error) {
        return refuse(kSxfFileFailure, error.Describe());
    } catch (const std::bad_alloc&) {
        return refuse(kSxfFileFailure, "out of memory");
    }
}

int SxfSession::Written(const std::string& call, int result)
{
    if (m_state != State::Writing)
        return Fail(kSxfMisuse, call + ": no file is open for writing");
    // The refusal is named as it came, not the failure of the call before: the message of each later
    // call stays as long as the first.
    if (!m_refusal.empty())
        return Fail(kSxfFailedSession, call + ": a call before was refused (" + m_refusal + ")");
    return result;
}

int SxfSession::WriteTable(int code, const void* record)
{
    const std::string call = FormatString("write table %d", code);
    if (int state = Written(call, kSxfOk); state != kSxfOk)
        return state;
    return GuardWrite(*this, m_refusal, call, [&] {
        const SxfKind* kind = SxfTableKind(code);
        if (kind == nullptr || record == nullptr)
            SxfRefuse("no such table, or no record");
        bool isRow = true;
        const int result = m_codes.TakeTable(*kind, record, isRow);
        if (isRow)
            m_writer->Table(*kind, record);
        return result;
    });
}

int SxfSession::WriteAssembly(int type, const void* record)
{
    const std::string call = FormatString("write assembly %d", type);
    if (int state = Written(call, kSxfOk); state != kSxfOk)
        return state;
    return GuardWrite(*this, m_refusal, call, [&] {
        const SxfKind* kind = SxfAssemblyKind(type);
        if (kind == nullptr || record == nullptr)
            SxfRefuse("no such assembly type, or no record");
        const int number = m_codes.BeginAssembly(*kind, record);
        m_writer->Assembly(*kind, record);
        return type == 3 ? number : kSxfOk;   // a composite curve answers its number
    });
}

int SxfSession::WriteFeature(const char* name, const void* record)
{
    const std::string call = "write " + (name == nullptr ? std::string("feature") : std::string(name, strnlen(name, 64)));
    if (int state = Written(call, kSxfOk); state != kSxfOk)
        return state;
    return GuardWrite(*this, m_refusal, call, [&] {
        const SxfKind* kind = name == nullptr ? nullptr : SxfFeatureKind(std::string_view(name, strnlen(name, 64)));
        if (kind == nullptr || kind->emptyRecord)
            SxfRefuse("no feature of that name is written");
        if (record == nullptr)
            SxfRefuse("no record");
        m_codes.CheckFeature(*kind, record);
        m_writer->Feature(*kind, record);
        return kSxfOk;
    });
}

int SxfSession::ReadTable(int code, void* record, int* end)
{
    if (end == nullptr)
        return Fail(kSxfMisuse, "read table: no end flag");
    *end = 1;
    if (m_state != State::Reading)
        return Fail(kSxfMisuse, "read table: no file is open for reading");
    if (SxfTableKind(code) == nullptr || record == nullptr)
        return Fail(kSxfMisuse, FormatString("read table %d: no such table, or no record", code));
    const int position = m_model->NextTable(code, record);
    if (position == 0)
        return 0;
    *end = 0;
    return code == 1 ? position : 1;   // a layer answers its number
}

int SxfSession::ReadAssembly(int type, void** record, int* end)
{
    if (end == nullptr || record == nullptr)
        return Fail(kSxfMisuse, "read assembly: no record pointer or end flag");
    *end = 1;
    *record = nullptr;
    if (m_state != State::Reading)
        return Fail(kSxfMisuse, "read assembly: no file is open for reading");
    if (SxfAssemblyKind(type) == nullptr)
        return Fail(kSxfMisuse, FormatString("read assembly %d: no such assembly type", type));
    int number = 1;
    SxfRecordPtr assembly = m_model->NextAssembly(type, number);
    if (!assembly)
        return 0;
    *record = HandOut(*SxfAssemblyKind(type), std::move(assembly));
    *end = 0;
    return number;
}

int SxfSession::ReadFeature(char* name, void** record, int* end)
{
    if (end == nullptr || record == nullptr || name == nullptr)
        return Fail(kSxfMisuse, "read feature: no name buffer, record pointer or end flag");
    *end = 1;
    *record = nullptr;
    name[0] = '\0';
    if (m_state != State::Reading)
        return Fail(kSxfMisuse, "read feature: no file is open for reading");
    const SxfKind* kind = nullptr;
    SxfRecordPtr feature;
    if (!m_model->NextFeature(kind, feature))
        return 0;
    std::strcpy(name, kind->name);   // the longest name has 25 bytes of the caller's 64
    *record = HandOut(*kind, std::move(feature));
    m_delivered.push_back(kind->name);
    *end = 0;
    return 1;
}

SxfSession& GetSxfSession(SxfFace face)
{
    static SxfSession featureComment(SxfFace::FeatureComment, &SfcForm());
    static SxfSession ap202(SxfFace::Ap202, &Ap202Form());
    return face == SxfFace::FeatureComment ? featureComment : ap202;
}

int SxfDeleteDelivered(SxfSession& reporter, const char* featureName, int assemblyType, void* record)
{
    if (record == nullptr)
        return kSxfOk;
    auto& records = GivenRecords();
    const auto found = records.find(record);
    if (found == records.end())
        return reporter.Fail(kSxfMisuse, "delete: the record was not given out by a read call, or is freed already");
    const SxfKind& kind = *found->second.kind;
    if (featureName != nullptr) {
        if (kind.group != SxfGroup::Feature || std::strncmp(featureName, kind.name, 64) != 0)
            return reporter.Fail(kSxfMisuse, FormatString("delete %.64s: the record is a %s", featureName, kind.name));
    } else if (kind.group != SxfGroup::Assembly || kind.code != assemblyType) {
        return reporter.Fail(kSxfMisuse, FormatString("delete assembly %d: the record is a %s", assemblyType, kind.name));
    }
    found->second.destroy(record);
    records.erase(found);
    return kSxfOk;
}
