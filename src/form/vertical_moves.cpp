// Up and Down between the rows of fields, aiming at the column of the last placement that was
// not a vertical move, so that repeated Up and Down keep the column.
#include "form/field_editor.h"

namespace {

int field_end(const FormField& f) { return f.x + f.length * form_editor.CELL_WIDTH; }

// Where a vertical move lands: a field and how its cell is chosen.
constexpr int CELL_ZERO = -1;  // cell 0; otherwise the keep_column argument of vertical_target
struct Landing {
    int field, how;
};

void place(Landing landing) {
    form_editor.current_field = std::int16_t(landing.field);
    form_editor.cursor =
        std::int16_t(landing.how == CELL_ZERO ? 0 : vertical_target(landing.how));
}

Landing down_landing(int f) {
    const FormEditor& e = form_editor;
    const int last_field = e.field_count - 1;
    const int x = e.remembered_x;
    for (;;) {
        const FormField& here = e.fields[f];
        if (x < here.x) return {f, CELL_ZERO};
        if (x < field_end(here)) return {f, 1};
        int next = f + 1;
        if (next > last_field || e.fields[next].y != here.y) return {f, 0};
        const FormField& there = e.fields[next];
        if (x < there.x) {
            // In the gap between two fields the nearer one wins, the next one on a tie.
            if (there.x - x <= x - (field_end(here) - 1)) return {next, CELL_ZERO};
            return {f, 0};
        }
        if (x < field_end(there)) return {next, 1};
        f = next;
    }
}

Landing up_landing(int f) {
    const FormEditor& e = form_editor;
    const int x = e.remembered_x;
    for (;;) {
        const FormField& here = e.fields[f];
        if (x >= field_end(here)) return {f, 0};
        if (x >= here.x) return {f, 1};
        int previous = f - 1;
        if (previous < 0 || e.fields[previous].y != here.y) return {f, CELL_ZERO};
        const FormField& there = e.fields[previous];
        if (x >= field_end(there)) {
            // In the gap the nearer field wins, the previous one on a tie.
            if (x - (field_end(there) - 1) <= here.x - x) return {previous, 0};
            return {f, CELL_ZERO};
        }
        if (x >= there.x) return {previous, 1};
        f = previous;
    }
}

}  // namespace

int vertical_target(int keep_column) {
    const FormEditor& e = form_editor;
    const FormField& f = e.fields[e.current_field];
    if (e.current_field == e.remembered_field) return e.remembered_cell;
    int end = end_of_text_cell(f);
    if (keep_column) {
        int cell = (e.remembered_x - f.x) / e.CELL_WIDTH;
        if (e.remembered_x >= f.x && cell <= end - 1) return cell;
    }
    return end;
}

int move_down() {
    const FormEditor& e = form_editor;
    const int last_field = e.field_count - 1;
    if (e.current_field >= last_field) return 0;
    // Skip the fields on the cursor's row; the last field ends the skip in any case.
    const int row_y = e.fields[e.current_field].y;
    int f = e.current_field + 1;
    while (f < last_field && e.fields[f].y == row_y) ++f;
    place(down_landing(f));
    return 1;
}

int move_up() {
    const FormEditor& e = form_editor;
    if (e.current_field <= 0) return 0;
    const int row_y = e.fields[e.current_field].y;
    int f = e.current_field - 1;
    while (f > 0 && e.fields[f].y == row_y) --f;
    place(up_landing(f));
    return 1;
}
