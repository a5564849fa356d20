#include "FuzzReaders.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

// Every input that once crashed a reader under the fuzzers, and every seed of
// the fuzz corpora, run again through the same reader code as the fuzz target.
// In the sanitizer build a memory or undefined-behaviour fault fails the test.
namespace bc::fuzz {
namespace {

namespace fs = std::filesystem;

struct KeptInput {
    Reader reader;
    fs::path path;
    std::string testName;
};

// Test names say which input it is; the parameter itself need not be printed again.
void PrintTo(const KeptInput& input, std::ostream* out)
{
    *out << input.path.filename().string();
}

std::string TestName(std::string_view prefix, Reader reader, const fs::path& file)
{
    std::string name = std::string(prefix) + "_" + std::string(ReaderName(reader)) + "_" + file.filename().string();
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// The files of ROOT/READER for every reader, in a stable order.
std::vector<KeptInput> InputsUnder(const fs::path& root, std::string_view prefix)
{
    std::vector<KeptInput> inputs;
    for (Reader reader : AllReaders()) {
        std::error_code error;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(root / ReaderName(reader), error))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            inputs.push_back({ reader, file, TestName(prefix, reader, file) });
    }
    return inputs;
}

class KeptFuzzInput : public testing::TestWithParam<KeptInput> { };

TEST_P(KeptFuzzInput, RunsThroughItsReaderAndLeavesNothingBehind)
{
    ReaderSandbox sandbox;
    sandbox.Run(GetParam().reader, test::ReadRealFile(GetParam().path));
}

std::string NameOf(const testing::TestParamInfo<KeptInput>& info)
{
    return info.param.testName;
}

INSTANTIATE_TEST_SUITE_P(Regressions, KeptFuzzInput,
    testing::ValuesIn(InputsUnder(fs::path(BC_TEST_FIXTURES) / "fuzz-regressions", "crash")), NameOf);
INSTANTIATE_TEST_SUITE_P(Seeds, KeptFuzzInput,
    testing::ValuesIn(InputsUnder(fs::path(BC_SOURCE_DIR) / "fuzz" / "corpus", "seed")), NameOf);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KeptFuzzInput);

// The fuzz runner finds each target's seeds by the reader's name.
TEST(FuzzCorpus, EveryReaderHasSeedsAndATarget)
{
    for (Reader reader : AllReaders()) {
        const std::string name(ReaderName(reader));
        const fs::path fuzzFolder = fs::path(BC_SOURCE_DIR) / "fuzz";
        EXPECT_TRUE(fs::exists(fuzzFolder / (name + "_fuzzer.cpp"))) << name;
        std::error_code error;
        EXPECT_FALSE(fs::is_empty(fuzzFolder / "corpus" / name, error) || error) << name;
    }
}

} // namespace
} // namespace bc::fuzz
