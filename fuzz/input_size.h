#pragma once
// libFuzzer grows inputs only up to the largest seed unless told otherwise, and with its default
// length control it lengthens them so slowly that minutes of fuzzing never leave the first
// kilobyte: the readers' handling of full-sized files would go unfuzzed. Each fuzzer names the size
// its files really reach and gets it as -max_len, with -len_control=0 so that any length up to it
// is tried from the start, unless the command line gives its own.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

inline void DefaultLengths(int* argc, char*** argv, std::size_t bytes) {
    static std::vector<std::string> flags;
    flags = {"-max_len=" + std::to_string(bytes), "-len_control=0"};
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    for (std::string& flag : flags) {
        const std::size_t name = flag.find('=') + 1;
        bool given = false;
        for (int i = 1; i < *argc; ++i) given = given || std::strncmp((*argv)[i], flag.c_str(), name) == 0;
        if (!given) args.insert(args.begin() + 1, flag.data());  // before the corpus folders
    }
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}
