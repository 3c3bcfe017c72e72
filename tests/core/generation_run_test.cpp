// Whole runs against a scratch folder: what the process grid holds afterwards and what
// reaches the file, on success and when the file cannot be created.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/bordered_method.h"
#include "core/generation_run.h"
#include "core/indian_method.h"
#include "core/square_grid.h"
#include "document/square_document.h"
#include "platform/file_output.h"
#include "platform/windows_error_codes.h"

namespace {

namespace fs = std::filesystem;

// Given both to the runs and to FormatSquareDocument, so the expected text and the file differ
// only if the run itself goes wrong.
TCellStyle SampleStyle()
{
    return {"center", "black", "8", "Normal", "Normal", "none", "Verdana"};
}

// Gives each test a scratch folder of its own. SquareGrid is not reset between tests, so a test
// has to fill it before relying on what it holds.
class GenerationRun : public testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        Folder = fs::temp_directory_path() / ("varnelo-core-" + std::to_string(random()));
        fs::create_directories(Folder);
    }

    void TearDown() override
    {
        std::error_code ignored;  // a leftover scratch folder must not fail the test
        fs::remove_all(Folder, ignored);
    }

    std::string PathOf(const std::string& name) const { return (Folder / name).string(); }

    // Binary mode keeps line ends as written, so the comparison is byte for byte. A file that
    // cannot be opened reads as an empty string.
    static std::string ReadAll(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    fs::path Folder;
};

TEST_F(GenerationRun, SmallerOrderLeavesTheRestOfTheGridAsItWas)
{
    auto indian11 = std::make_unique<TSquareGrid>();
    auto borders9 = std::make_unique<TSquareGrid>();
    BuildIndianSquare(*indian11, 11);
    BuildBorderedSquare(*borders9, 9);

    // The larger order has to come first: the second run clears and fills 9 by 9 cells only,
    // leaving rows and columns 10 and 11 to show the older square.
    RunGeneration({cmIndian, 11, PathOf("first.htm"), SampleStyle()});
    RunGeneration({cmBorders, 9, PathOf("second.htm"), SampleStyle()});

    for (std::uint16_t row = 1; row <= 11; ++row)
        for (std::uint16_t column = 1; column <= 11; ++column) {
            // Cell (9, 9) must come from the new square, (9, 10) and (10, 9) from the old one.
            const bool inBlock = row <= 9 && column <= 9;
            ASSERT_EQ(SquareGrid(row, column), inBlock ? (*borders9)(row, column) : (*indian11)(row, column))
                << "cell (" << row << ", " << column << ")";
        }
    // The sums are n(n² + 1) / 2: 9 * 82 / 2 = 369 and 11 * 122 / 2 = 671.
    EXPECT_EQ(ReadAll(PathOf("second.htm")), FormatSquareDocument(cmBorders, 9, 369, *borders9, SampleStyle()));
    EXPECT_EQ(ReadAll(PathOf("first.htm")), FormatSquareDocument(cmIndian, 11, 671, *indian11, SampleStyle()));
}

TEST_F(GenerationRun, FileThatCannotBeCreatedStillLeavesTheNewSquare)
{
    // Puts a different square of the same order in the grid first, so that a failed run which left
    // the grid alone would be noticed.
    RunGeneration({cmIndian, 5, PathOf("before.htm"), SampleStyle()});
    auto expected = std::make_unique<TSquareGrid>();
    BuildBorderedSquare(*expected, 5);

    const std::string missing = PathOf("no-such-folder/square.htm");
    try {
        RunGeneration({cmBorders, 5, missing, SampleStyle()});
        FAIL() << "the run reported success";
    } catch (const EInOutError& error) {
        // A missing folder gives code 3, not the 2 of a missing file, which InspectTarget accepts
        // as a new target.
        EXPECT_EQ(error.ErrorCode(), WindowsError::PathNotFound);
    }
    for (std::uint16_t row = 1; row <= 5; ++row)
        for (std::uint16_t column = 1; column <= 5; ++column)
            EXPECT_EQ(SquareGrid(row, column), (*expected)(row, column)) << "cell (" << row << ", " << column << ")";
    EXPECT_FALSE(fs::exists(Folder / "no-such-folder"));
}

}  // namespace
