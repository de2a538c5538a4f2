// DxfEntitySection: the entities' records through a temporary file, their extents and missing names.
#include "platform/dwg/DxfEntitySection.h"

#include "platform/base/Exception.h"
#include "platform/base/FileWriter.h"
#include "platform/base/TemporaryFiles.h"
#include "platform/dwg/OdDbArc.h"
#include "platform/dwg/OdDbCircle.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbPolyline.h"
#include "platform/dwg/OdDbText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

bool IsByLayerOrBlock(const OdString& linetype)
{
    return linetype.iCompare(OdString(u"ByLayer")) == 0 || linetype.iCompare(OdString(u"ByBlock")) == 0;
}

// An unnamed file in the folder of path, gone when closed; -1 with errno set when none can be made.
int OpenTemporaryBeside(const std::string& path)
{
    std::string leaf;
    const int folder = OpenFolderOf(path, leaf);
    if (folder < 0)
        return -1;
    const int unnamed = OpenUnnamedFile(folder);
    const int osError = errno;
    close(folder);
    errno = osError;
    return unnamed;
}

}  // namespace

DxfEntitySection::DxfEntitySection(const OdDbDatabase& database, const std::string& path)
    : m_database(database), m_path(path), m_groups([this](std::string_view piece) { Spill(piece); }),
      m_writer(database, m_groups)
{
    m_fd = OpenTemporaryBeside(path);
    if (m_fd < 0)
        m_error = errno;
}

DxfEntitySection::~DxfEntitySection()
{
    if (m_fd >= 0)
        close(m_fd);
}

void DxfEntitySection::Spill(std::string_view piece)
{
    if (m_error == 0)
        m_error = WriteWhole(m_fd, piece);
}

void DxfEntitySection::Add(const OdDbEntity& entity)
{
    using Kind = DxfEntityWriter::Kind;
    const Kind kind = DxfEntityWriter::WritableKind(entity);
    if (kind == Kind::kNone)
        return;
    NoteName(true, entity.layer());
    const OdString linetype = entity.linetype();
    if (!IsByLayerOrBlock(linetype))
        NoteName(false, linetype);

    // A circle or arc counts with its whole circle's square.
    auto extendCircle = [this](const OdGePoint3d& c, double radius) {
        Extend(c.x - radius, c.y - radius, c.z);
        Extend(c.x + radius, c.y + radius, c.z);
    };
    switch (kind) {
    case Kind::kPolyline:
        for (const OdGePoint2d& point : static_cast<const OdDbPolyline&>(entity).m_points)
            Extend(point.x, point.y, 0.0);
        break;
    case Kind::kCircle: {
        auto& circle = static_cast<const OdDbCircle&>(entity);
        extendCircle(circle.center(), circle.radius());
        break;
    }
    case Kind::kArc: {
        auto& arc = static_cast<const OdDbArc&>(entity);
        extendCircle(arc.center(), arc.radius());
        break;
    }
    case Kind::kText: {
        const OdGePoint3d p = static_cast<const OdDbText&>(entity).position();
        Extend(p.x, p.y, p.z);
        break;
    }
    case Kind::kNone:
        break;
    }
    m_writer.Write({&entity, kind});
}

void DxfEntitySection::Extend(double x, double y, double z)
{
    if (!m_hasExtents) {
        m_extentsMin = m_extentsMax = OdGePoint3d(x, y, z);
        m_hasExtents = true;
        return;
    }
    m_extentsMin = OdGePoint3d(std::min(m_extentsMin.x, x), std::min(m_extentsMin.y, y), std::min(m_extentsMin.z, z));
    m_extentsMax = OdGePoint3d(std::max(m_extentsMax.x, x), std::max(m_extentsMax.y, y), std::max(m_extentsMax.z, z));
}

// Most entities name the layer and line type of the one before.
void DxfEntitySection::NoteName(bool layer, const OdString& name)
{
    size_t& last = m_lastName[layer ? 1 : 0];
    if (last < m_used.size() && m_used[last].name.str() == name.str())
        return;
    auto [known, added] = m_usedIndex[layer ? 1 : 0].emplace(name.str(), m_used.size());
    last = known->second;
    if (added)
        m_used.push_back({layer, name});
}

void DxfEntitySection::CopyTo(DxfGroupWriter& out)
{
    m_groups.Flush();
    if (m_error != 0)
        Fail(m_error);
    auto buffer = std::make_unique<char[]>(DxfGroupWriter::kBufferSize);
    for (off_t offset = 0;;) {
        const ssize_t got = pread(m_fd, buffer.get(), DxfGroupWriter::kBufferSize, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Fail(errno);
        if (got == 0)
            return;
        out.Append(std::string_view(buffer.get(), (size_t)got));
        offset += got;
    }
}

void DxfEntitySection::Fail(int osError) const
{
    throw CFileException(CFileException::OsErrorToException(osError), osError, m_path.c_str());
}
