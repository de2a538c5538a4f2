// Whole SXF files through the library's calls.
#include "platform/sxf/SxfTransfer.h"

const SxfFaceCalls& SxfCallsOf(SxfFace face)
{
    static const SxfFaceCalls featureComment{&SXFopen_part21,        &SXFclose_part21,         &SXFwrite_table,
                                          &SXFwrite_assembly_name, &SXFwrite_next_feature,   &SXFread_table,
                                          &SXFread_assembly_name,  &SXFread_next_feature,    &SXFdelete_feature};
    static const SxfFaceCalls ap202{&SXFopen_AP202,
                                 &SXFclose_AP202,
                                 &SXFwrite_table_AP202,
                                 &SXFwrite_assembly_name_AP202,
                                 &SXFwrite_next_feature_AP202,
                                 &SXFread_table_AP202,
                                 &SXFread_assembly_name_AP202,
                                 &SXFread_next_feature_AP202,
                                 &SXFdelete_feature_AP202};
    return face == SxfFace::FeatureComment ? featureComment : ap202;
}

namespace {

int Open(const SxfFaceCalls& calls, const std::string& path, int mode)
{
    const char* name = path.c_str();
    return calls.open(name, mode, 1e-8, 1e-8, 1e-8, 2, 1, name, name, name, name);
}

bool ReadAssemblies(const SxfFaceCalls& calls, int type, SxfHeldFile& file)
{
    const SxfKind& kind = *SxfAssemblyKind(type);
    for (;;) {
        void* record = nullptr;
        int end = 0;
        const int number = calls.readAssembly(type, &record, &end);
        if (number < 0)
            return false;
        if (end != 0)
            return true;
        SxfHeldAssembly assembly;
        assembly.kind = &kind;
        assembly.number = number;
        assembly.record = SxfCopyRecord(kind, record);
        if (SXFdelete_assembly(type, record) != 0)
            return false;
        for (;;) {
            char name[64] = {};
            void* feature = nullptr;
            int featureEnd = 0;
            if (calls.readFeature(name, &feature, &featureEnd) < 0)
                return false;
            if (featureEnd != 0)
                break;
            SxfHeldFeature held;
            held.kind = SxfFeatureKind(name);
            if (held.kind == nullptr)
                return false;
            if (!held.kind->emptyRecord)
                held.record = SxfCopyRecord(*held.kind, feature);
            if (calls.deleteFeature(name, feature) != 0)
                return false;
            assembly.features.push_back(std::move(held));
        }
        file.assemblies.push_back(std::move(assembly));
    }
}

}  // namespace

bool SxfReadThroughCalls(SxfFace face, const std::string& path, SxfHeldFile& file)
{
    const SxfFaceCalls& calls = SxfCallsOf(face);
    if (Open(calls, path, 1) != 0)
        return false;
    bool read = true;
    for (int code = 1; code <= 7 && read; ++code) {
        const SxfKind& kind = *SxfTableKind(code);
        for (;;) {
            SxfRecordPtr entry = SxfMakeRecord(kind);
            int end = 0;
            if (calls.readTable(code, entry.get(), &end) < 0) {
                read = false;
                break;
            }
            if (end != 0)
                break;
            file.tables[code].push_back(std::move(entry));
        }
    }
    for (int type : {3, 2, 1})
        read = read && ReadAssemblies(calls, type, file);
    return calls.close() == 0 && read;
}

bool SxfWriteThroughCalls(SxfFace face, const std::string& path, const SxfHeldFile& file)
{
    const SxfFaceCalls& calls = SxfCallsOf(face);
    if (Open(calls, path, 2) != 0)
        return false;
    bool written = true;
    for (int code = 1; code <= 7 && written; ++code)
        for (const SxfRecordPtr& entry : file.tables[code])
            written = written && calls.writeTable(code, entry.get()) >= 0;
    for (const SxfHeldAssembly& assembly : file.assemblies) {
        written = written && calls.writeAssembly(assembly.kind->code, assembly.record.get()) >= 0;
        for (const SxfHeldFeature& feature : assembly.features)
            if (!feature.kind->emptyRecord)
                written = written && calls.writeFeature(feature.kind->name, feature.record.get()) >= 0;
    }
    return calls.close() == 0 && written;
}

bool SxfHeldEqual(const SxfHeldFile& a, const SxfHeldFile& b, bool withinForm)
{
    for (int code = 1; code <= 7; ++code) {
        if (a.tables[code].size() != b.tables[code].size())
            return false;
        for (std::size_t i = 0; i < a.tables[code].size(); ++i)
            if (!SxfRecordsEqual(*SxfTableKind(code), a.tables[code][i].get(), b.tables[code][i].get(), withinForm))
                return false;
    }
    if (a.assemblies.size() != b.assemblies.size())
        return false;
    for (std::size_t i = 0; i < a.assemblies.size(); ++i) {
        const SxfHeldAssembly& left = a.assemblies[i];
        const SxfHeldAssembly& right = b.assemblies[i];
        if (left.kind != right.kind || left.number != right.number || left.features.size() != right.features.size() ||
            !SxfRecordsEqual(*left.kind, left.record.get(), right.record.get(), withinForm))
            return false;
        for (std::size_t f = 0; f < left.features.size(); ++f) {
            const SxfHeldFeature& one = left.features[f];
            const SxfHeldFeature& other = right.features[f];
            if (one.kind != other.kind)
                return false;
            if (!one.kind->emptyRecord && !SxfRecordsEqual(*one.kind, one.record.get(), other.record.get(), withinForm))
                return false;
        }
    }
    return true;
}
