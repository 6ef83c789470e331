/*
 * Owns the single host backend: Install replaces it, destroying the previous one, and Current()
 * aborts the process with a message when there is none.
 */
#include "core/host.h"

#include <cstdio>
#include <cstdlib>

namespace plat::host {

namespace {
std::unique_ptr<Backend> current;
}

Backend& Current() {
    if (!current) {
        std::fprintf(stderr, "ruvex: no host backend is installed\n");
        std::abort();
    }
    return *current;
}

void Install(std::unique_ptr<Backend> backend) { current = std::move(backend); }

void Uninstall() { current.reset(); }

bool Installed() { return current != nullptr; }

}  // namespace plat::host
