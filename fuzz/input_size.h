#pragma once
// libFuzzer grows inputs only up to the largest seed unless told otherwise, which would leave the
// readers' handling of full-sized files unfuzzed. Each fuzzer names the size its files really reach
// and gets it as -max_len unless the command line gives one.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

inline void DefaultMaxLen(int* argc, char*** argv, std::size_t bytes) {
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) return;
    static std::string flag = "-max_len=" + std::to_string(bytes);
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, flag.data());  // before the corpus folders
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}
