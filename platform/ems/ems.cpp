/*
 * Simulates an expanded-memory manager on ordinary heap memory. allocate_pages gives a handle a
 * zeroed block, map_page records which page of a block each of the four physical slots shows, and
 * frame turns those four records into one pointer. All functions share a single static manager,
 * and configure replaces it whole, dropping handles and mappings together.
 */
#include "platform/ems/ems.h"

#include <array>
#include <map>
#include <vector>

#include "platform/platform_state.h"
#include "platform/platform_test_seam.h"

namespace ems {
namespace {
constexpr std::uint8_t OK = 0x00;
constexpr std::uint8_t INVALID_HANDLE = 0x83;
constexpr std::uint8_t LOGICAL_OUT_OF_RANGE = 0x8A;
constexpr std::uint8_t NOT_ENOUGH_PAGES = 0x88;
constexpr std::uint8_t PHYSICAL_OUT_OF_RANGE = 0x8B;

struct Mapping {
    std::uint16_t handle = 0;
    int logical = -1;  // -1: nothing mapped
};

struct Manager {
    bool present = true;
    int total_pages = DEFAULT_PAGES;
    std::map<std::uint16_t, std::vector<std::uint8_t>> handles;  // handle -> page memory
    std::uint16_t next_handle = 1;
    std::array<Mapping, 4> mapping{};
    std::vector<std::uint8_t> unmapped = std::vector<std::uint8_t>(4 * PAGE_SIZE);
    std::vector<std::uint8_t> frame = std::vector<std::uint8_t>(4 * PAGE_SIZE);
    int frame_for = -2;  // cached contiguous mapping check
};
Manager manager;

int allocated_pages() {
    int n = 0;
    for (auto& [h, mem] : manager.handles) n += int(mem.size() / PAGE_SIZE);
    return n;
}
}  // namespace

// Pointers obtained from frame before this call dangle afterwards, because the handle memory and
// the scratch memory are both replaced.
void configure(bool present, int total_pages) {
    manager = Manager{};
    manager.present = present;
    manager.total_pages = total_pages;
}

// The arguments go by value, so they survive configure overwriting the manager they were read
// from.
void reset_manager_state() { configure(manager.present, manager.total_pages); }

bool manager_present() { return manager.present; }

std::uint8_t page_frame_segment(std::uint16_t& segment) {
    segment = FRAME_SEGMENT;
    return OK;
}

std::uint8_t unallocated_pages(std::uint16_t& pages) {
    pages = static_cast<std::uint16_t>(manager.total_pages - allocated_pages());
    return OK;
}

// With 64 pages in total and 60 allocated, a request for 5 fails and leaves handle untouched. A
// count of 0 succeeds, but map_page then refuses every logical page of that handle.
std::uint8_t allocate_pages(std::uint16_t count, std::uint16_t& handle) {
    if (count > manager.total_pages - allocated_pages()) return NOT_ENOUGH_PAGES;
    handle = manager.next_handle++;
    manager.handles[handle] = std::vector<std::uint8_t>(std::size_t(count) * PAGE_SIZE);
    return OK;
}

std::uint8_t map_page(std::uint8_t physical, std::uint16_t logical, std::uint16_t handle) {
    if (physical > 3) return PHYSICAL_OUT_OF_RANGE;
    auto it = manager.handles.find(handle);
    if (it == manager.handles.end()) return INVALID_HANDLE;
    // Logical pages count from 0: a handle of 4 pages holds 65536 bytes, so page 3 starts at 49152
    // and passes while page 4 starts at 65536 and fails.
    if (std::size_t(logical) * PAGE_SIZE >= it->second.size()) return LOGICAL_OUT_OF_RANGE;
    manager.mapping[physical] = Mapping{handle, logical};
    return OK;
}

std::uint8_t deallocate_pages(std::uint16_t handle) {
    if (manager.handles.erase(handle) == 0) return INVALID_HANDLE;
    for (Mapping& m : manager.mapping)
        if (m.handle == handle) m = Mapping{};
    return OK;
}

std::uint8_t* frame(std::uint16_t) {
    // The four physical pages show their logical pages. The program always maps four consecutive
    // pages of one handle, which then are one piece of memory: hand that out directly.
    const Mapping& first = manager.mapping[0];
    auto it = manager.handles.find(first.handle);
    bool contiguous = first.logical >= 0 && it != manager.handles.end() &&
                      std::size_t(first.logical + 4) * PAGE_SIZE <= it->second.size();
    for (int p = 1; contiguous && p < 4; ++p)
        contiguous = manager.mapping[std::size_t(p)].handle == first.handle &&
                     manager.mapping[std::size_t(p)].logical == first.logical + p;
    // Writes through this pointer land in the handle's own pages, so nothing is copied back.
    // Logical pages 4 to 7 of an 8-page handle give offset 65536. After a new mapping the caller
    // must ask again.
    if (contiguous) return it->second.data() + std::size_t(first.logical) * PAGE_SIZE;
    return manager.unmapped.data();  // no consistent mapping: scratch memory
}

int free_pages() { return manager.present ? manager.total_pages - allocated_pages() : 0; }

}  // namespace ems
