// Feeds arbitrary bytes to the scenario script reader. Beyond not crashing, every line is either a
// command or an error, in order, and a word without quotes reads as it was written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input_size.h"
#include "runtime/scenario_syntax/script.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

// QA's scripts run to a few kilobytes; long ones and long words, tens.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    DefaultLengths(argc, argv, 64 * 1024);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    hm::scenario::Script s = hm::scenario::ParseScript(text, "fuzz.scenario");

    int lines = 1;
    for (char c : text) lines += c == '\n';
    int last = 0;
    for (auto& c : s.commands) {
        Check(c.line > last && c.line <= lines);
        last = c.line;
        Check(!c.word.empty());
        if (c.kind == hm::scenario::CommandKind::Until) Check(c.count >= 0);
    }
    for (auto& e : s.errors) Check(e.line >= 1 && e.line <= lines && !e.message.empty());

    // Each line again on its own, through the tokenizer.
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        std::string error;
        if (auto words = hm::scenario::Tokenize(line, error)) {
            for (auto& w : *words) {
                Check(!w.source.empty());
                if (!w.quoted) Check(w.text == w.source);
                std::string pathError;
                auto p = hm::scenario::ParsePath(w, pathError);
                Check(p ? !p->segments.empty() : !pathError.empty());
            }
        } else {
            Check(!error.empty());
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return 0;
}
