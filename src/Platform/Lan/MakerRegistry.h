#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumivex {

// Maker names of hardware addresses, from the IEEE registries Debian ships (ieee-data):
// MA-S and IAB (36-bit blocks), MA-M (28-bit) and MA-L (24-bit). The longest matching block
// wins, so a small block carved out of a large one names its real owner.
class MakerRegistry {
  public:
    using Mac = std::array<std::uint8_t, 6>;

    // Reads every registry file in `directory`; missing files simply add nothing.
    explicit MakerRegistry(const QString& directory);
    // The registry of the system, read on first use (from any thread) and kept.
    static const MakerRegistry& shared();

    std::optional<QString> makerOf(const Mac& mac) const;
    std::size_t size() const { return blocks24_.size() + blocks28_.size() + blocks36_.size(); }

    // A randomised (locally administered) address belongs to no maker.
    static bool isLocallyAdministered(const Mac& mac) { return (mac[0] & 0x02) != 0; }

  private:
    // (block prefix, offset of its maker's name in names_), sorted for binary search: about
    // 46,000 blocks load in a few milliseconds this way.
    using Blocks = std::vector<std::pair<std::uint64_t, std::uint32_t>>;

    void load(const QString& path);
    std::optional<QString> find(const Blocks& blocks, std::uint64_t prefix) const;

    std::string names_; // NUL-terminated UTF-8 names, one after the other
    Blocks blocks36_;
    Blocks blocks28_;
    Blocks blocks24_;
};

} // namespace lumivex
