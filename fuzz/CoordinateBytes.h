// The bytes of a fuzz input read as the geometry of a drawing: single bytes, and coordinates that are
// either 16-bit little-endian integers in fixed units of a millimetre or 8-byte doubles (NaN and
// infinities read as 0), times a factor that takes them far from the origin.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

class CoordinateBytes {
public:
    // perMillimetre: the units of a millimetre an integer coordinate counts (100: hundredths).
    CoordinateBytes(const std::uint8_t* data, std::size_t size, bool raw, double factor, double perMillimetre)
        : m_data(data), m_size(size), m_raw(raw), m_factor(factor), m_perMillimetre(perMillimetre) {}
    bool More() const { return m_at < m_size; }
    int Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    double Coordinate()
    {
        double value = 0.0;
        if (m_raw) {
            if (m_at + sizeof value <= m_size)
                std::memcpy(&value, m_data + m_at, sizeof value);
            m_at += sizeof value;
            if (!std::isfinite(value))
                value = 0.0;
        } else {
            const int low = Byte();
            value = (double)(std::int16_t)(low | (Byte() << 8)) / m_perMillimetre;
        }
        return value * m_factor;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    bool m_raw;
    double m_factor;
    double m_perMillimetre;
};

} // namespace fuzz
