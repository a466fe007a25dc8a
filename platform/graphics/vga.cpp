/*
 * Models the VGA's planar memory logic over a screen that stores one colour index per pixel. Port
 * writes only fill the shared register state. A video read turns eight pixels into four plane
 * bytes and leaves them in the latches; a write combines the processor's byte with registers and
 * latches and stores eight pixels again. Masked and logical writes take their old bits from the
 * latches, so a caller reads an offset before changing part of it.
 */
#include "platform/graphics/vga.h"

#include <algorithm>

#include "platform/graphics/planar.h"
#include "platform/graphics/screen.h"
#include "platform/platform_state.h"

namespace vga {
namespace {

constexpr std::uint32_t VIDEO_BYTES = screen::WIDTH / 8 * screen::HEIGHT;

enum GcIndex : std::uint8_t {
    GC_SET_RESET = 0,
    GC_ENABLE_SET_RESET = 1,
    GC_COLOUR_COMPARE = 2,
    GC_ROTATE = 3,
    GC_READ_MAP = 4,
    GC_MODE = 5,
    GC_COLOUR_DONT_CARE = 7,
    GC_BIT_MASK = 8,
};
constexpr std::uint8_t SEQ_MAP_MASK = 2;

struct State {
    std::uint8_t gc[16]{};
    std::uint8_t gc_index = 0;
    std::uint8_t seq_index = 0;
    std::uint8_t map_mask = 0x0F;
    // One byte per plane from the last read inside video memory; writes use the latches but do not
    // refresh them.
    std::uint8_t latch[4]{};
};

State library_state() {
    State s;
    s.gc[GC_COLOUR_DONT_CARE] = 0x0F;
    s.gc[GC_BIT_MASK] = 0xFF;
    return s;
}

State state = library_state();

// Offset 85 is row 1, byte 5, so it gives pixel 640 + 40 = 680. Callers check the offset against
// VIDEO_BYTES first.
std::uint8_t* video_byte(std::uint32_t offset) {
    return screen::get().pixels.data() + std::size_t(offset / 80) * screen::WIDTH + (offset % 80) * 8;
}

// Only the low three bits count, so the function-select bits of the same register do not disturb
// it. 0x01 rotated by 1 gives 0x80.
std::uint8_t rotate(std::uint8_t v, unsigned count) {
    count &= 7;
    return static_cast<std::uint8_t>((v >> count) | (v << ((8 - count) & 7)));
}

std::uint8_t alu(std::uint8_t data, std::uint8_t latch) {
    switch ((state.gc[GC_ROTATE] >> 3) & 3) {
        case 1: return data & latch;
        case 2: return data | latch;
        case 3: return data ^ latch;
        default: return data;
    }
}

}  // namespace

void out_port(std::uint16_t port, std::uint8_t value) {
    switch (port) {
        case GC_INDEX: state.gc_index = value & 0x0F; break;
        // The index was cut to 0..15 when it was stored, so it stays inside the array.
        case GC_DATA: state.gc[state.gc_index] = value; break;
        case SEQ_INDEX: state.seq_index = value & 0x07; break;
        case SEQ_DATA:
            if (state.seq_index == SEQ_MAP_MASK) state.map_mask = value & 0x0F;
            break;
        default: break;  // other ports have no effect on the screen
    }
}

std::uint8_t read_video(std::uint32_t offset) {
    // Returns before the latches are loaded, so they keep the previous read.
    if (offset >= VIDEO_BYTES) return 0xFF;  // no memory behind it
    std::uint64_t px = planar::load8(video_byte(offset));
    for (int p = 0; p < 4; ++p) state.latch[p] = planar::plane_byte(px, p);
    if (state.gc[GC_MODE] & 0x08) {
        // Read mode 1: colour compare over the planes that matter.
        std::uint8_t care = state.gc[GC_COLOUR_DONT_CARE] & 0x0F;
        // Masking both sides drops the planes that do not matter: with care 0x07 and compare 0x0C,
        // want is 4, and colours 4 and 12 both match. With care 0 every pixel matches.
        std::uint8_t want = state.gc[GC_COLOUR_COMPARE] & care;
        std::uint8_t result = 0;
        for (int k = 0; k < 8; ++k) {
            std::uint8_t c = static_cast<std::uint8_t>(px >> (8 * k)) & 0x0F;
            if ((c & care) == want) result |= static_cast<std::uint8_t>(0x80u >> k);
        }
        return result;
    }
    return state.latch[state.gc[GC_READ_MAP] & 3];
}

namespace {

// Write mode 0 replacing every bit, as pictures are loaded: each mapped plane takes the byte as
// it is.
bool plain_write() {
    // A rotate register of 0 means both no rotation and the replace function. Set/reset matters
    // only on planes the map mask lets through.
    return (state.gc[GC_MODE] & 3) == 0 && state.gc[GC_ROTATE] == 0 &&
           state.gc[GC_BIT_MASK] == 0xFF && (state.gc[GC_ENABLE_SET_RESET] & state.map_mask) == 0;
}

// What the write of value puts into each plane the map mask enables, spread into pixel bits.
std::uint64_t planes_written(std::uint8_t value) {
    // Each pixel byte of SPREAD is 0 or 1 and the mask is at most 15, so nothing carries into the
    // next pixel: value 0x80 with mask 0x05 gives colour bits 5 in the leftmost pixel.
    if (plain_write()) return planar::SPREAD[value] * state.map_mask;
    const std::uint8_t set_reset = state.gc[GC_SET_RESET];
    const std::uint8_t enable = state.gc[GC_ENABLE_SET_RESET];
    const std::uint8_t rotated = rotate(value, state.gc[GC_ROTATE]);
    const std::uint8_t bit_mask = state.gc[GC_BIT_MASK];

    std::uint64_t written = 0;
    for (int p = 0; p < 4; ++p) {
        if (!(state.map_mask & (1u << p))) continue;
        const std::uint8_t latch = state.latch[p];
        const std::uint8_t sr = (set_reset >> p) & 1 ? 0xFF : 0x00;
        std::uint8_t data;
        switch (state.gc[GC_MODE] & 3) {
            case 0:
                data = alu((enable >> p) & 1 ? sr : rotated, latch);
                data = static_cast<std::uint8_t>((data & bit_mask) | (latch & ~bit_mask));
                break;
            // Ignores value and the bit mask, so one read and one write copy eight pixels at once.
            case 1: data = latch; break;
            case 2:
                data = alu((value >> p) & 1 ? 0xFF : 0x00, latch);
                data = static_cast<std::uint8_t>((data & bit_mask) | (latch & ~bit_mask));
                break;
            default: {
                // The rotated byte narrows the bit mask, and the colour comes from set/reset
                // whatever the enable register says: 0xF0 with bit mask 0x3C changes only the bits
                // in 0x30.
                std::uint8_t m = rotated & bit_mask;
                data = alu(sr, latch);
                data = static_cast<std::uint8_t>((data & m) | (latch & ~m));
                break;
            }
        }
        written |= planar::SPREAD[data] << p;
    }
    return written;
}

}  // namespace

void write_video(std::uint32_t offset, std::uint8_t value) {
    if (offset >= VIDEO_BYTES) return;
    const std::uint64_t written = planes_written(value);
    // Planes the map mask leaves out keep what video memory holds.
    const std::uint64_t keep = planar::ONES * (~state.map_mask & 0x0F);
    std::uint8_t* dst = video_byte(offset);
    planar::store8(dst, (planar::load8(dst) & keep) | written);
    screen::touch();
}

void write_video_bytes(std::uint32_t offset, const std::uint8_t* bytes, std::size_t count) {
    // Writes change neither registers nor latches, so one test of plain_write holds for the whole
    // run.
    if (!plain_write()) {
        for (std::size_t i = 0; i < count; ++i) write_video(offset + std::uint32_t(i), bytes[i]);
        return;
    }
    if (offset >= VIDEO_BYTES) return;
    const std::uint64_t keep = planar::ONES * (~state.map_mask & 0x0F);
    const std::uint64_t planes = state.map_mask;
    // A row of video memory is a row of the screen: consecutive bytes are consecutive pixels.
    static_assert(screen::WIDTH == 80 * 8);
    std::uint8_t* dst = video_byte(offset);
    for (std::size_t i = 0; i < std::min<std::size_t>(count, VIDEO_BYTES - offset); ++i, dst += 8)
        planar::store8(dst, (planar::load8(dst) & keep) | planar::SPREAD[bytes[i]] * planes);
    screen::touch();
}

void reset_vga_state() { state = library_state(); }

// Unlike reset_vga_state, this carries the latches over, so a later masked write still finds the
// bytes last read.
void restore_library_state() {
    std::uint8_t latch[4];
    for (int p = 0; p < 4; ++p) latch[p] = state.latch[p];
    state = library_state();
    for (int p = 0; p < 4; ++p) state.latch[p] = latch[p];
}

}  // namespace vga
