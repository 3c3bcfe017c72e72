// How a whole-file replacement ended, for the tests that make it fail.
#pragma once

#include <cstdint>
#include <string>

// The Windows error code ReplaceFileContents failed with, or 0 when it wrote the file.
std::uint32_t ReplacementError(const std::string& path, const std::string& bytes);
