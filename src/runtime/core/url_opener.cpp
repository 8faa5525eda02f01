// Desktop links: the address goes to the desktop's opener as a single argument, never through a
// shell, so no address can become a command.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#endif

#include "runtime/core/runtime.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace hm::runtime {

bool IsOpenableAddress(std::string_view url) {
    // A scheme ("https:", "mailto:", "market:") first; nothing the opener could take for an option.
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || url.size() > 4096) return false;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!alpha(url[0])) return false;
    for (size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '.' && c != '-') return false;
    }
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

bool OpenWithSystemOpener(std::string_view url, std::string* error) {
    if (!IsOpenableAddress(url)) {
        if (error) *error = "refused to open '" + std::string(url) + "': not a web or app address";
        return false;
    }
    std::string address(url);
#ifdef __EMSCRIPTEN__
    // In the browser a link opens in a new tab that cannot reach back into the game's page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, address.c_str());
    return true;
#else
    char opener[] = "xdg-open";
    char* argv[] = {opener, address.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        if (error) *error = std::string("cannot start xdg-open: ") + std::strerror(rc);
        return false;
    }
    // The opener hands over to the browser and ends; collect it off the frame loop.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
#endif
}

}  // namespace hm::runtime
