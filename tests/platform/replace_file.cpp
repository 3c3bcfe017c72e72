// Replaces a file's content as the program saves a page, for the tests that watch it from
// outside the process:
//   replace_file [--held] TARGET TEXT|@CONTENT-FILE
// @CONTENT-FILE takes the content from that file. --held keeps the target open for
// reading meanwhile, sharing reading and writing, as a previewer would (Windows only).
// A failure is printed as "EInOutError CODE: MESSAGE", with exit code 1, and a kept copy
// of the new content as "kept PATH".
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/file_output.h"

int main(int argc, char** argv)
{
    const bool held = argc > 1 && std::string_view(argv[1]) == "--held";
    if (argc != 3 + held) {
        std::fputs("usage: replace_file [--held] TARGET TEXT|@CONTENT-FILE\n", stderr);
        return 2;
    }
    const std::string target = argv[1 + held];
    std::string content = argv[2 + held];
    if (content.starts_with("@")) {
        std::ifstream file(content.substr(1), std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "replace_file: cannot read %s\n", content.c_str() + 1);
            return 2;
        }
        content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
#ifdef _WIN32
    HANDLE reader = INVALID_HANDLE_VALUE;
    if (held) {
        reader = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (reader == INVALID_HANDLE_VALUE) {
            std::fprintf(stderr, "replace_file: cannot hold %s open: error %lu\n", target.c_str(), GetLastError());
            return 2;
        }
    }
#else
    if (held) {
        std::fputs("replace_file: --held is for Windows only\n", stderr);
        return 2;
    }
#endif
    int result = 0;
    try {
        ReplaceFileContents(target, content);
    } catch (const EInOutError& error) {
        std::printf("EInOutError %u: %s\n", static_cast<unsigned>(error.ErrorCode()), error.what());
        if (!error.KeptCopy().empty())
            std::printf("kept %s\n", error.KeptCopy().c_str());
        result = 1;
    }
#ifdef _WIN32
    if (reader != INVALID_HANDLE_VALUE)
        CloseHandle(reader);
#endif
    return result;
}
