// Runs a fuzz target on the files of the seed directories given after the
// count and the seed, then on a fixed number of seeded random inputs,
// for builds without libFuzzer (and CI's short smoke run).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  const long inputs = argc > 1 ? std::atol(argv[1]) : 200;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1;
  // Then each file of the seed directories named after them, as it stands.
  long seeds = 0;
  for (int a = 3; a < argc; ++a) {
    for (const auto& entry : std::filesystem::directory_iterator(argv[a])) {
      std::ifstream file(entry.path(), std::ios::binary);
      const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                            std::istreambuf_iterator<char>());
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      ++seeds;
    }
  }
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> length(0, 160);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<std::uint8_t> input;
  for (long i = 0; i < inputs; ++i) {
    input.resize(static_cast<std::size_t>(length(random)));
    for (auto& b : input) b = static_cast<std::uint8_t>(byte(random));
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("%s: %ld seeds and %ld inputs (seed %u), no fault\n", argv[0], seeds, inputs, seed);
  return 0;
}
