// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds every file of a fuzz corpus once through the fuzz target's checks, without the fuzzer:
// linked with a target's source, it makes a plain test of what the fuzzer has already found.
//   <replay> <corpus folder>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) __attribute__((weak));

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto &e : std::filesystem::directory_iterator(argv[1], error))
        if (e.is_regular_file())
            files.push_back(e.path());
    if (error || files.empty()) {
        std::fprintf(stderr, "no corpus in %s\n", argv[1]);
        return 1;
    }
    std::sort(files.begin(), files.end());
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    // The longest input the target takes, where it tells the fuzzer (-max_len): a longer one in
    // the corpus would be passed over without a check.
    std::size_t maxLen = SIZE_MAX;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-max_len=", 9) == 0)
            maxLen = std::strtoul(argv[i] + 9, nullptr, 10);
    for (const auto &f : files) {
        std::ifstream in(f, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "cannot read %s\n", f.c_str());
            return 1;
        }
        std::printf("%s (%zu bytes)\n", f.filename().c_str(), bytes.size());
        if (bytes.size() > maxLen) {
            std::fprintf(stderr, "%s is longer than the %zu bytes the target takes\n", f.c_str(), maxLen);
            return 1;
        }
        std::fflush(stdout); // the name stays in the log if the input ends the process
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    }
    std::printf("%zu inputs, all through\n", files.size());
    return 0;
}
