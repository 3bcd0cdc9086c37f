// Compiled zone files (TZif) built byte by byte for the tests: the 32-bit
// block of a version 2+ file kept minimal, then the 64-bit block and the
// footer's rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace horalux::testing {

// A small TZif file: version 2, an empty 32-bit block, a 64-bit block with
// the given transitions and types, and the rule string.
struct FixtureType {
  int offset;
  bool dst;
  std::string abbreviation;
};

inline void PutBig(std::string& out, std::uint64_t value, int width) {
  for (int k = width - 1; k >= 0; --k) out += static_cast<char>((value >> (8 * k)) & 0xff);
}

// Indicators: `standard` standard/wall ones and `ut` UT/local ones.
struct Indicators {
  std::size_t standard = 0, ut = 0;
};

inline std::string Header(std::size_t times, std::size_t types, std::size_t chars,
                          std::size_t leaps = 0, char version = '2', Indicators indicators = {}) {
  std::string h = "TZif" + std::string(1, version) + std::string(15, '\0');
  for (std::size_t n : {indicators.ut, indicators.standard, leaps, times, types, chars}) {
    PutBig(h, n, 4);
  }
  return h;
}

inline std::string Tzif(const std::vector<std::pair<std::int64_t, int>>& transitions,
                        const std::vector<FixtureType>& types, const std::string& rule,
                        char version = '2', Indicators indicators = {}) {
  std::string chars;
  std::vector<std::size_t> index;
  for (const FixtureType& t : types) {
    index.push_back(chars.size());
    chars += t.abbreviation + '\0';
  }
  // The 32-bit block: one type and one designation byte, nothing else.
  std::string out = Header(0, 1, 1, 0, version);
  PutBig(out, 0, 4);
  out += std::string(2, '\0') + '\0';
  out += Header(transitions.size(), types.size(), chars.size(), 0, version, indicators);
  for (const auto& [when, type] : transitions) PutBig(out, static_cast<std::uint64_t>(when), 8);
  for (const auto& [when, type] : transitions) out += static_cast<char>(type);
  for (std::size_t k = 0; k < types.size(); ++k) {
    PutBig(out, static_cast<std::uint32_t>(types[k].offset), 4);
    out += static_cast<char>(types[k].dst);
    out += static_cast<char>(index[k]);
  }
  out += chars;
  out += std::string(indicators.standard + indicators.ut, '\0');
  out += "\n" + rule + "\n";
  return out;
}

}  // namespace horalux::testing
