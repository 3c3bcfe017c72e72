// Replaces a file's content as the program saves a page, for the tests that watch its
// system calls from outside the process:
//   replace_file TARGET TEXT
// A failure is printed as "EInOutError CODE: MESSAGE", with exit code 1.
#include <cstdio>
#include <string>

#include "platform/file_output.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: replace_file TARGET TEXT\n", stderr);
        return 2;
    }
    try {
        ReplaceFileContents(argv[1], std::string(argv[2]));
    } catch (const EInOutError& error) {
        std::printf("EInOutError %u: %s\n", static_cast<unsigned>(error.ErrorCode()), error.what());
        return 1;
    }
    return 0;
}
