#include "game/persistence/MotifFileChecksum.h"

#include <array>
#include <bit>
#include <cstring>
#include <fstream>

namespace tesselino {

static_assert(std::endian::native == std::endian::little, "words are read in place");

std::uint32_t MotifFileChecksum(const std::string& path)
{
    std::uint32_t sum = kMotifChecksumStart;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return sum;
    // Read in blocks of whole words; a short block can only be the file's end.
    std::array<char, 64 * 1024> block;
    while (file) {
        file.read(block.data(), block.size());
        const std::size_t words = static_cast<std::size_t>(file.gcount()) / 4;
        for (std::size_t i = 0; i < words; ++i) {
            std::uint32_t word;
            std::memcpy(&word, block.data() + 4 * i, 4);
            sum ^= word;
        }
    }
    return sum;
}

}  // namespace tesselino
