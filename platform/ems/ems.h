// Expanded-memory manager (LIM EMS, interrupt 0x67). Present by default with 64 free pages of
// 16 kB; a front end can remove it or give it fewer pages. Functions return the AH status (0 = fine).
#pragma once

#include <cstdint>

namespace ems {

inline constexpr std::uint16_t PAGE_SIZE = 16384;
inline constexpr std::uint16_t FRAME_SEGMENT = 0xE000;
inline constexpr int DEFAULT_PAGES = 64;

// Front-end side: whether the machine has a manager, and its pages; nothing is allocated.
void configure(bool present, int total_pages);

// The manager's device name "EMMXXXX0" behind interrupt vector 0x67.
bool manager_present();
std::uint8_t page_frame_segment(std::uint16_t& segment);                      // 0x41
std::uint8_t unallocated_pages(std::uint16_t& pages);                          // 0x42
std::uint8_t allocate_pages(std::uint16_t count, std::uint16_t& handle);       // 0x43
std::uint8_t map_page(std::uint8_t physical, std::uint16_t logical, std::uint16_t handle);  // 0x44
std::uint8_t deallocate_pages(std::uint16_t handle);                           // 0x45

// The 64 kB page frame at segment:0 as the four mapped pages show it.
std::uint8_t* frame(std::uint16_t segment);

}  // namespace ems
