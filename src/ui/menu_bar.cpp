#include "ui/menu_bar.h"

#include <cstdlib>
#include <cstring>

#include "ems/ems_buffer.h"
#include "platform/cp437.h"
#include "platform/graphics/graphics.h"
#include "ui/dialog.h"
#include "ui/fatal_error.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/screen_store.h"
#include "ui/style_painter.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

int transfer_form() { return FORM_CREDIT; }
void no_command(int, int) {}

// The links before link_layers, and after a reset.
constexpr MenuBarLinks UNLINKED{transfer_form, no_command};

}  // namespace

MenuBarLinks menu_bar_links = UNLINKED;

void reset_menu_bar_links() { menu_bar_links = UNLINKED; }

// Both modes list the same items; payees are recipients for transfers and payers for debits,
// so some labels and letters differ.
const Menu MENUS[MENU_COUNT] = {
    {"Datei", 0x20, 19, 7,
     {{{"Öffnen"_cp, 1, 'F', 0x21}, {"Speichern", 0, 'S', 0x1F}, {"Speichern unter", 10, 'U', 0x16},
       {"Suchen", 2, 'C', 0x2E}, {"DTAUS einlesen", 0, 'D', 0x20}, {"CSV einlesen", 2, 'V', 0x2F},
       {"CSV ausgeben", 4, 'A', 0x1E}},
      {{"Öffnen"_cp, 1, 'F', 0x21}, {"Speichern", 0, 'S', 0x1F}, {"Speichern unter", 10, 'U', 0x16},
       {"Suchen", 2, 'C', 0x2E}, {"DTAUS einlesen", 0, 'D', 0x20}, {"CSV einlesen", 2, 'V', 0x2F},
       {"CSV ausgeben", 4, 'A', 0x1E}}}},
    // Four columns wider than the others need, for "Vorabankündigung".
    {"Bearbeiten", 0x30, 20, 10,
     {{{"Löschen"_cp, 0, 'L', 0x26}, {"Sortieren", 0, 'S', 0x1F}, {"Empfänger"_cp, 0, 'E', 0x12},
       {"Auftraggeber", 1, 'U', 0x16}, {"Diskette", 0, 'D', 0x20}, {"Ausdrucken", 0, 'A', 0x1E},
       {"Skonto", 1, 'K', 0x25}, {"Lastschrift", 3, 'T', 0x14}, {"Ersetzen", 1, 'R', 0x13},
       {"Vorabankündigung"_cp, 0, 'V', 0x2F, 15}},
      {{"Löschen"_cp, 0, 'L', 0x26}, {"Sortieren", 0, 'S', 0x1F}, {"Zahlungspfl.", 0, 'Z', 0x2C},
       {"Empfänger"_cp, 0, 'E', 0x12}, {"Diskette", 0, 'D', 0x20}, {"Ausdrucken", 0, 'A', 0x1E},
       {"Skonto", 1, 'K', 0x25}, {"Gutschrift", 2, 'T', 0x14}, {"Ersetzen", 1, 'R', 0x13},
       {"Vorabankündigung"_cp, 0, 'V', 0x2F, 15}}}},
    {"Stammdaten", 0x1F, 16, 2,
     {{{"Empfänger"_cp, 0, 'E', 0x12}, {"Auftraggeber", 0, 'A', 0x1E}},
      {{"Zahlungspfl.", 0, 'Z', 0x2C}, {"Empfänger"_cp, 0, 'E', 0x12}}}},
    {"Optionen", 0x18, 12, 6,
     {{{"Drucker", 0, 'D', 0x20}, {"Laufwerk", 0, 'L', 0x26}, {"Skonto", 0, 'S', 0x1F},
       {"Datum", 1, 'A', 0x1E}, {"Info", 1, 'N', 0x31}, {"SEPA", 1, 'P', 0x19}},
      {{"Drucker", 0, 'D', 0x20}, {"Laufwerk", 0, 'L', 0x26}, {"Skonto", 0, 'S', 0x1F},
       {"Datum", 1, 'A', 0x1E}, {"Info", 1, 'N', 0x31}, {"SEPA", 1, 'P', 0x19}}}},
    {"Ende", 0x12, 0, 0, {}},
};

namespace {

constexpr const char BAR_STRING[] = "|Datei |Bearbeiten |Stammdaten |Optionen |Ende |";
constexpr int BAR_TOP = 32;    // the panels hang from the bottom of the bar row
constexpr int ITEM_TOP = 48;   // first item row

int form_mode() { return menu_bar_links.form_mode() == FORM_DEBIT ? FORM_DEBIT : FORM_CREDIT; }

const MenuItem& item_of(int menu, int k) { return MENUS[menu].items[form_mode()][k]; }

// Middle of the title's click range: the x the keyboard moves the pointer to.
int title_middle_x(int menu) {
    return (menu_bar.menu_positions[menu] + menu_bar.menu_positions[menu + 1] - 1) * 4;
}

// The title on the bar, its letters in the given colour (the first one red). The text position
// counts from the text window, so the whole-screen window is set first, before opening too.
void draw_title(int menu, int letters) {
    gfx::set_text_window(1, 1, 25, 80);
    gfx::set_text_position(2, menu_bar.menu_positions[menu] + 2);
    hot_colour = 4;
    label_colour = static_cast<std::int16_t>(letters);
    background_colour = 7;
    draw_label(0, MENUS[menu].title);
}

}  // namespace

int item_command(int menu, int k) {
    const int command = item_of(menu, k).command;
    return command >= 0 ? command : k;
}

PanelRect panel_rect(int menu) {
    int x1 = (menu_bar.menu_positions[menu] - 1) * 8;
    return PanelRect{x1, BAR_TOP, x1 + 8 * MENUS[menu].panel_width,
                     BAR_TOP + 16 * (MENUS[menu].item_count + 2)};
}

void draw_menu_bar() {
    std::memcpy(menu_bar.bar_text, BAR_STRING, sizeof BAR_STRING);
    int n = 0;
    for (int i = 0; menu_bar.bar_text[i]; ++i) {
        if (menu_bar.bar_text[i] != '|') continue;
        menu_bar.bar_text[i] = ' ';
        menu_bar.menu_positions[n++] = static_cast<std::int16_t>(i + 1);
    }
    menu_bar.menu_positions[n] = -1;
    for (int mode = 0; mode < 2; ++mode)
        for (int m = 0; m < MENU_COUNT; ++m) {
            for (int k = 0; k < MENUS[m].item_count; ++k)
                menu_bar.letters[mode][m][k] = MENUS[m].items[mode][k].letter;
            menu_bar.letters[mode][m][MENUS[m].item_count] = 0;
        }

    label_colour = 0;
    draw_menu_titles();
}

void begin_menu_bar_row() {
    text_colour = 0;
    background_colour = 7;
    gfx::set_text_window(1, 1, 25, 79);
    gfx::set_text_position(2, 3);
    hot_colour = 4;
    hide_pointer();
}

void draw_menu_titles() {
    begin_menu_bar_row();
    for (int m = 0; m < MENU_COUNT; ++m) {
        if (m > 0) draw_text("  ");
        draw_label(0, MENUS[m].title);
    }
    show_pointer();
}

int menu_bar_handler(int key, int extended_key) {
    KeepColours keep;  // what the command leaves is put back too
    int menu = -1;
    if (key == 0) {
        for (int i = 0; i < MENU_COUNT && menu < 0; ++i)
            if (extended_key == MENUS[i].bar_key) {
                menu = i;
                set_pointer_position(title_middle_x(i), 24);
            }
    } else if (key == -1) {
        MouseState s = mouse_state();
        if (s.left && s.y >= 16 && s.y <= 31) {
            int k = s.x / 8;
            for (int n = 0; n < MENU_COUNT; ++n)
                if (menu_bar.menu_positions[n] <= k && k < menu_bar.menu_positions[n + 1]) menu = n;
        }
    }
    if (menu < 0) return 0;
    int c;
    {
        KeepColours around_menu;  // the command starts in the colours the menu found
        c = open_menu(menu);
    }
    if (c != -1) menu_bar_links.run_command(menu, item_command(menu, c - 1));
    return 1;
}

int open_menu(int menu) {
    hide_pointer();
    draw_title(menu, 15);  // the open menu's title in white
    show_pointer();
    int c = run_pull_down(menu);
    hide_pointer();
    draw_title(menu, 0);
    show_pointer();
    return c;
}

void draw_menu_items(int menu) {
    for (int k = 0; k < MENUS[menu].item_count; ++k) {
        const MenuItem& item = item_of(menu, k);
        draw_label(item.hot_index, item.label);
        if (k + 1 < MENUS[menu].item_count) gfx::text_newline();
    }
}

int run_pull_down(int menu) {
    KeepColours keep;
    text_colour = 0;
    label_colour = 0;
    background_colour = 7;
    hot_colour = 4;
    if (MENUS[menu].panel_width == 0) return 1;  // "Ende": its one command at once

    const PanelRect p = panel_rect(menu);
    const int x1 = p.x1, x2 = p.x2, y2 = p.y2;
    dialog_rect = PixelRect{0, 0, 639, 479};
    ScreenStore store;
    std::uint8_t* data =
        open_screen_store(store, SLOT_DIALOG, gfx::image_size(x1, BAR_TOP, x2, y2), 24, 9);

    hide_pointer();
    gfx::set_viewport(0, 0, 639, 479);
    gfx::get_image(x1, BAR_TOP, x2, y2, data);

    gfx::set_text_window(4, x1 / 8 + 3, y2 / 16 - 1, x2 / 8 - 1);
    gfx::set_text_position(1, 1);
    paint::fill(x1 + 4, 40, x2 - 4, 47, 7);
    clear_cells(x1 / 8, 3, x2 / 8 - 1, 2, y2 / 16 - 1);
    paint::menu_panel(x1, x2, y2, menu == 0);

    draw_menu_items(menu);
    show_pointer();

    int r = select_item(x1 + 12, ITEM_TOP, x2 - 12, menu, y2 - 16);

    hide_pointer();
    gfx::put_image(x1, BAR_TOP, screen_store_data(store), gfx::COPY_PUT);
    show_pointer();
    close_screen_store(store);

    dialog_rect = PixelRect{0, 0, 639, 479};
    return r;
}

namespace {

// One run of a pull-down: its item area, the highlighted pixel row (-1: none), the copy of the
// highlighted strip and how the run ended.
struct ItemSelection {
    int xl, yt, xr, yb, menu;
    void* strip;
    int current = -1;
    bool chosen = false, cancelled = false;
};

void pointer_to_item(const ItemSelection& p, int k) { set_pointer_position(title_middle_x(p.menu), 55 + 16 * k); }

void undo_highlight(const ItemSelection& p) {
    gfx::put_image(p.xl, p.current - p.current % 16, p.strip, gfx::COPY_PUT);
}

// A key that is some item's letter (or, by_alt, its Alt code) chooses it, the pointer on it; any
// other key closes the panel.
void choose_item_by(ItemSelection& p, bool by_alt, int code) {
    p.cancelled = true;
    for (int k = 0; k < MENUS[p.menu].item_count; ++k) {
        const MenuItem& item = item_of(p.menu, k);
        if (by_alt ? item.alt_code == code : item.letter == code) {
            p.chosen = true;
            p.cancelled = false;
            pointer_to_item(p, k);
            break;
        }
    }
}

// Keys end nothing themselves: the pointer's part of the turn comes first and highlights the
// item a key moved the pointer to.
int item_key(int key, int extended, void* context) {
    ItemSelection& p = *static_cast<ItemSelection*>(context);
    const int current = p.current;
    if (key == 0) {
        if (extended == KEY_DOWN) {
            int y = (current == -1 || current >= p.yb - 16) ? p.yt + 8 : current - current % 16 + 21;
            set_pointer_position((p.xl + p.xr) / 2, y);
        } else if (extended == KEY_UP) {
            int y = (current == -1 || current <= p.yt + 15) ? p.yb - 8 : current - current % 16 - 8;
            set_pointer_position((p.xl + p.xr) / 2, y);
        } else if (extended == KEY_F1) {
            if (current != -1) show_help(p.menu, item_command(p.menu, current / 16 - 3), 0, form_mode());
        } else {
            choose_item_by(p, true, extended);
        }
    } else if (key == KEY_ENTER && current != -1) {
        p.chosen = true;
    } else if (key == KEY_ESC) {
        p.cancelled = true;
    } else {
        choose_item_by(p, false, key);
    }
    return modal::GO_ON;
}

// The right button shows the help of the item under the pointer (beside the items it closes the
// panel); the item under the pointer is highlighted; the left button ends the run.
int item_pointer(const MouseState& mouse, void* context) {
    ItemSelection& p = *static_cast<ItemSelection*>(context);
    MouseState s = mouse;
    if (s.right) {
        if (p.current != -1) {
            show_help(p.menu, item_command(p.menu, p.current / 16 - 3), 0, form_mode());
            s = mouse_state();
        } else {
            p.cancelled = true;
        }
    }

    if (s.x >= p.xl && s.x <= p.xr && s.y >= p.yt && s.y < p.yb) {
        if (p.current == -1 || s.y / 16 != p.current / 16) {
            hide_pointer();
            if (p.current != -1) undo_highlight(p);
            const int top = s.y - s.y % 16;
            gfx::get_image(p.xl, top, p.xr, top + 15, p.strip);
            gfx::put_image(p.xl, top, p.strip, gfx::NOT_PUT);
            show_pointer();
        }
        p.current = s.y;
    } else if (p.current != -1) {
        hide_pointer();
        undo_highlight(p);
        show_pointer();
        p.current = -1;
    }
    return s.left || p.chosen || p.cancelled ? 0 : modal::GO_ON;
}

}  // namespace

int select_item(int xl, int yt, int xr, int menu, int yb) {
    const ImageMemory strip(gfx::image_size(0, 0, 639, 15));
    if (!strip.get()) fatal_error(24, 9, FATAL_MEMORY);
    ItemSelection p{xl, yt, xr, yb, menu, strip.get()};
    modal::Dialog d{&dialog_input, 0, 0, nullptr, 0, nullptr, 0};
    d.context = &p;
    d.upper_case = true;
    d.release_first = true;
    d.on_key = item_key;
    d.on_pointer = item_pointer;
    modal::run(d);
    return (p.current != -1 && !p.cancelled) ? p.current / 16 - 2 : -1;
}
