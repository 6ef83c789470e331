// Memory for large arrays, mapped from the host and given back to it when freed.
#include <sys/mman.h>
#include <unistd.h>

#include <new>

#include "kernel/kernel.h"

namespace plat::kernel {
namespace {

// From this size on a request is mapped: a page-rounded mapping wastes little beside it.
constexpr size_t kMapFrom = size_t{64} << 10;

size_t PageRounded(size_t bytes) {
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

}  // namespace

void* AllocateMemory(size_t bytes) {
    if (bytes < kMapFrom) return ::operator new(bytes);
    void* memory =
        mmap(nullptr, PageRounded(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    return memory;
}

void* AllocateMemoryToFill(size_t bytes) {
    void* memory = AllocateMemory(bytes);
#ifdef MADV_POPULATE_WRITE
    // Hosts without it fault the pages in one by one as they are written, as for any mapping.
    if (bytes >= kMapFrom) madvise(memory, PageRounded(bytes), MADV_POPULATE_WRITE);
#endif
    return memory;
}

void FreeMemory(void* memory, size_t bytes) {
    if (!memory) return;
    if (bytes < kMapFrom) ::operator delete(memory);
    else munmap(memory, PageRounded(bytes));
}

}  // namespace plat::kernel
