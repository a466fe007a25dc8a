#include "ui/help.h"

#include <cstdlib>
#include <initializer_list>

#include "ems/ems_buffer.h"
#include "platform/graphics/graphics.h"
#include "ui/dialog.h"
#include "ui/fatal_error.h"
#include "ui/input.h"
#include "ui/screen_store.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

constexpr int CIRCLE_SIZES[3] = {16, 24, 32};  // small, medium, big

struct OpenBubble {
    int x, y, w, h;  // the box in pixels
    HelpPoint circles[3];
    std::uint8_t* circle_stores[3];
    ScreenStore store;
    gfx::TextWindow text_window;
    std::int16_t text_colour, background_colour;
};
OpenBubble bubble;

// The ellipse inscribed in the box (x1, y1)-(x2, y2), bounds inclusive, filled or as an outline,
// in the given colour. The library draws ellipses around a centre pixel, which only gives odd
// sizes; a box of even width or height is drawn as four quadrants around its two middle columns
// or rows.
void box_ellipse(int x1, int y1, int x2, int y2, bool filled, int colour) {
    const int rx = (x2 - x1) / 2, ry = (y2 - y1) / 2;
    const int left = x1 + rx, right = x2 - rx, top = y1 + ry, bottom = y2 - ry;
    gfx::set_colour(colour);
    if (filled) {
        gfx::set_fill_colour(colour);
        for (int cx : {left, right})
            for (int cy : {top, bottom}) gfx::fill_ellipse(cx, cy, rx, ry);
        return;
    }
    gfx::ellipse(right, top, 0, 90, rx, ry);
    gfx::ellipse(left, top, 90, 180, rx, ry);
    gfx::ellipse(left, bottom, 180, 270, rx, ry);
    gfx::ellipse(right, bottom, 270, 360, rx, ry);
}

// A filled cyan disc over the circle's whole square with a white ring two pixels inside it.
void draw_circle(HelpPoint p, int size) {
    box_ellipse(p.x, p.y, p.x + size - 1, p.y + size - 1, true, 3);
    box_ellipse(p.x + 2, p.y + 2, p.x + size - 3, p.y + size - 3, false, 15);
}

}  // namespace

int help_line_count(const HelpEntry& entry) {
    int n = 0;
    while (n < HELP_MAX_LINES && entry.lines[n].text) ++n;
    return n;
}

const HelpEntry* find_help(int group, int item, int source, int kind) {
    for (int i = 0; i < HELP_ENTRY_COUNT; ++i) {
        const HelpEntry& e = HELP_ENTRIES[i];
        if (e.key.group == group && e.key.item == item && (e.source == HELP_ANY || e.source == source) &&
            (e.kind == HELP_ANY || e.kind == kind))
            return &e;
    }
    return nullptr;
}

HelpPoint medium_circle(HelpPoint s, HelpPoint b) {
    const int dx = b.x - s.x, dy = b.y - s.y;
    if (dx == 0) fatal_error(10, 10, FATAL_INTERNAL);
    // Half way, moved 31/16 pixels back towards the small circle.
    const double u = dx * (0.5 - 0.0625 * 31 / std::abs(dx));
    return HelpPoint{std::int16_t(s.x + u), std::int16_t(s.y + u * dy / dx)};
}

void open_help_bubble(int column, int row, int width, int height, HelpPoint small_circle,
                      HelpPoint big_circle) {
    bubble.text_colour = text_colour;
    bubble.background_colour = background_colour;
    bubble.circles[0] = small_circle;
    bubble.circles[2] = big_circle;
    for (int i = 0; i < 3; ++i) {
        const int s = CIRCLE_SIZES[i];
        // A circle whose store cannot be had is drawn all the same, and stays. A bubble left open
        // when an earlier run ended gives its memory back first.
        std::free(bubble.circle_stores[i]);
        bubble.circle_stores[i] = static_cast<std::uint8_t*>(std::malloc(gfx::image_size(0, 0, s - 1, s - 1)));
    }
    bubble.circles[1] = medium_circle(small_circle, big_circle);

    hide_pointer();
    gfx::set_viewport(0, 0, 639, 479);
    for (int i = 0; i < 3; ++i) {
        const HelpPoint p = bubble.circles[i];
        const int s = CIRCLE_SIZES[i];
        if (bubble.circle_stores[i]) gfx::get_image(p.x, p.y, p.x + s - 1, p.y + s - 1, bubble.circle_stores[i]);
    }
    for (int i = 0; i < 3; ++i) draw_circle(bubble.circles[i], CIRCLE_SIZES[i]);

    bubble.text_window = gfx::get_text_window();
    const int X = 8 * column, Y = 16 * row, W = 8 * width, H = 16 * height;
    bubble.x = X;
    bubble.y = Y;
    bubble.w = W;
    bubble.h = H;
    std::uint8_t* store = open_screen_store(bubble.store, SLOT_POPUP, gfx::image_size(X, Y, X + W, Y + H), 10, 10);
    gfx::set_viewport(X, Y, X + W, Y + H);
    gfx::get_image(0, 0, W, H, store);
    gfx::set_text_window(row + 2, column + 3, row + height - 1, column + width - 1);
    gfx::set_text_position(1, 1);

    box_ellipse(0, 0, W - 1, H - 1, true, 3);
    box_ellipse(3, 3, W - 4, H - 4, false, 15);

    text_colour = 15;
    background_colour = 3;
}

// Until the next key or click; the click that opened the bubble does not count.
void wait_for_dismiss() {
    show_pointer();
    modal::Dialog d{&dialog_input, 0, 0, nullptr, 0, nullptr, 0};
    d.release_first = true;
    d.on_key = modal::any_key_closes;
    d.on_pointer = [](const MouseState& m, void*) {
        if (!m.left && !m.right) return modal::GO_ON;
        wait_for_release();
        return 0;
    };
    modal::run(d);
    hide_pointer();
}

void close_help_bubble() {
    std::uint8_t* store = screen_store_data(bubble.store);
    gfx::set_viewport(bubble.x, bubble.y, bubble.x + bubble.w, bubble.y + bubble.h);
    gfx::put_image(0, 0, store, gfx::COPY_PUT);
    gfx::set_viewport(0, 0, 639, 479);
    for (int i = 2; i >= 0; --i)
        if (bubble.circle_stores[i])
            gfx::put_image(bubble.circles[i].x, bubble.circles[i].y, bubble.circle_stores[i], gfx::COPY_PUT);

    gfx::set_viewport(dialog_rect.left, dialog_rect.top, dialog_rect.right, dialog_rect.bottom);
    const gfx::TextWindow& t = bubble.text_window;
    gfx::set_text_window(t.first_row, t.first_column, t.last_row, t.last_column);
    show_pointer();

    close_screen_store(bubble.store);
    for (std::uint8_t*& s : bubble.circle_stores) {
        std::free(s);
        s = nullptr;
    }
    text_colour = bubble.text_colour;
    background_colour = bubble.background_colour;
}

void reset_help_state() {
    close_screen_store(bubble.store);
    for (std::uint8_t* s : bubble.circle_stores) std::free(s);
    bubble = OpenBubble{};
}

void show_help(int group, int item, int source, int form_mode) {
    const HelpEntry* e = find_help(group, item, source, form_mode == FORM_DEBIT ? FORM_DEBIT : FORM_CREDIT);
    if (!e) return;
    open_help_bubble(e->column, e->row, e->width, e->height, e->small_circle, e->big_circle);
    for (int n = 0; n < help_line_count(*e); ++n) {
        gfx::set_text_position(n + 1, e->lines[n].column);
        draw_text(e->lines[n].text);
    }
    wait_for_dismiss();
    close_help_bubble();
}
