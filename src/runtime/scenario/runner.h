#pragma once
// Runs scenario scripts against the runtime: the project's acceptance tests and QA's tool.
//
//   runtime::Runtime rt({dataDir, /*echoLog=*/true, /*headless=*/true});
//   int status = scenario::RunScriptFile(rt, "tests/scenarios/menu/consent.scenario", std::cout, std::cerr);
//
// Status 0 when every `expect` held, 1 when one failed (each failure printed as
// "FILE:LINE: expected <path> <op> <value>, got <actual>"), 2 when the script cannot be read or
// names something unknown (a class, field, operation, path or command).
#include <cstddef>
#include <ostream>
#include <string>

#include "runtime/core/runtime.h"
#include "runtime/scenario_syntax/script.h"

namespace hm::scenario {

enum ExitStatus { kPassed = 0, kFailed = 1, kScriptError = 2 };

// The largest script file read: the longest shipped one is under 3 KB.
inline constexpr std::size_t kMaxScriptBytes = 1u << 20;

int RunScript(runtime::Runtime& rt, const Script& script, std::ostream& out, std::ostream& err);
int RunScriptText(runtime::Runtime& rt, std::string_view text, const std::string& file, std::ostream& out,
                  std::ostream& err);
int RunScriptFile(runtime::Runtime& rt, const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace hm::scenario
