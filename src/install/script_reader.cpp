/*
 * Parses the script line by line into the global install_script. ScriptFile delivers the lines
 * that matter; read_install_script takes the mandatory ones in fixed order, six of numbers and
 * three of text, and read_list takes the rest up to a line starting with "~" or the end. Texts are
 * checked against the size of their field, and numbers are held within 16 bits. A failure returns
 * at once and leaves what was stored so far, so the result must be checked before the lists are
 * used.
 */
#include "install/script_reader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "install/install_paths.h"
#include "install/install_state.h"

namespace {

constexpr int READ_FAILURE = -1;

// Owns the open file: the destructor closes it on every return after construction, and copying is
// barred because two owners would close it twice.
class ScriptFile {
public:
    explicit ScriptFile(std::FILE* f) : file_(f) {}
    ~ScriptFile() { std::fclose(file_); }
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    // The next line that is not empty and no comment, without leading blanks and without its
    // line end; false at the end of the file or on a read error.
    bool next_line(std::string& line) {
        for (;;) {
            if (!raw_line(line)) return false;
            std::size_t start = line.find_first_not_of(' ');
            line.erase(0, start == std::string::npos ? line.size() : start);
            if (!line.empty() && line[0] != '#') return true;
        }
    }

private:
    bool raw_line(std::string& line) {
        line.clear();
        int c;
        while ((c = std::fgetc(file_)) != EOF && c != '\n') line.push_back(char(c));
        // A last line without a line feed still counts; after a read error a partial line is
        // dropped.
        if (c == EOF && (line.empty() || std::ferror(file_))) return false;
        while (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }

    std::FILE* file_;
};

bool is_separator(char c) { return c == ' ' || c == ',' || c == ';' || c == '\r'; }

// The items of a line, split at blanks, commas, semicolons and carriage returns.
int split_items(std::string_view line, std::string_view* items, int max_items) {
    // The items are views into line and hold while its text is unchanged. Runs of separators count
    // as one: "a, b;" gives "a" and "b".
    int n = 0;
    std::size_t i = 0;
    while (i < line.size() && n < max_items) {
        while (i < line.size() && is_separator(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !is_separator(line[i])) ++i;
        if (i > start) items[n++] = line.substr(start, i - start);
    }
    return n;
}

// A numeric line: up to count unsigned decimal numbers; missing ones read as 0.
void read_numbers(std::string_view line, int* values, int count) {
    // Room for four items, so count must not exceed 4.
    std::string_view items[4];
    const int n = split_items(line, items, count);
    for (int i = 0; i < count; ++i) {
        values[i] = 0;
        if (i >= n) continue;
        unsigned long v = 0;
        std::string_view digits = items[i];
        while (!digits.empty() && (digits[0] == '\t' || digits[0] == '\v' || digits[0] == '\f'))
            digits.remove_prefix(1);  // white space before a number, as C's reading skips it
        for (char c : digits) {
            // Reading ends at the first other character: "12x" gives 12 and "-5" gives 0.
            if (c < '0' || c > '9') break;
            v = v * 10 + unsigned(c - '0');
            // Clamping after each digit keeps v from overflowing on long numbers: "70000" ends as
            // 65535.
            if (v > 0xFFFF) v = 0xFFFF;
        }
        values[i] = int(v);
    }
}

bool copy_text(char* field, std::size_t size, std::string_view text) {
    // size includes the terminator: an 18-byte field takes 17 characters, and a longer text is
    // refused, not cut.
    if (text.size() >= size) return false;
    text.copy(field, text.size());  // an empty view may have no data at all
    field[text.size()] = 0;
    return true;
}

int read_list(ScriptFile& script) {
    std::string line;
    while (script.next_line(line)) {
        if (line[0] == '~') break;
        // A directory line is taken whole, so blanks inside it survive; file lines are split at
        // them.
        if (line[0] == '\\') {
            if (install_script.directory_count == MAX_DIRECTORY_ENTRIES) return READ_FAILURE;
            char* entry = install_script.directory_entries[install_script.directory_count];
            while (!line.empty() && line.back() == ' ') line.pop_back();
            if (!copy_text(entry, DIRECTORY_TEXT_SIZE, line)) return READ_FAILURE;
            ++install_script.directory_count;
            continue;
        }
        if (install_script.directory_count == 0) return READ_FAILURE;
        if (install_script.file_count == MAX_FILE_ENTRIES) return READ_FAILURE;
        std::string_view items[2];
        const int n = split_items(line, items, 2);
        FileEntry& f = install_script.file_entries[install_script.file_count];
        if (!copy_text(f.source_name, FILE_NAME_SIZE, items[0])) return READ_FAILURE;
        // A line with one name copies the file under the same name.
        if (!copy_text(f.target_name, FILE_NAME_SIZE, n > 1 ? items[1] : items[0])) return READ_FAILURE;
        // A file belongs to the directory line read last: after the third one the index is 2.
        f.directory = install_script.directory_count - 1;
        ++install_script.file_count;
    }
    return 1;
}

}  // namespace

int read_install_script() {
    std::FILE* f = std::fopen(source_file_path(SCRIPT_NAME).c_str(), "rb");
    if (!f) return 0;
    ScriptFile script(f);
    InstallScript& s = install_script;
    std::string line;
    int v[6][3];
    const int counts[] = {2, 2, 3, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        if (!script.next_line(line)) return READ_FAILURE;
        read_numbers(line, v[i], counts[i]);
    }
    // Storing begins after all six lines are read, so a script that ends sooner leaves the
    // start-up colours in place for error boxes.
    s.picture_x = v[0][0];
    s.picture_y = v[0][1];
    s.target_dialog_col = v[1][0];
    s.target_dialog_row = v[1][1];
    s.window_text_colour = v[2][0];
    s.window_back_colour = v[2][1];
    s.cursor_colour = v[2][2];
    s.error_text_colour = v[3][0];
    s.error_back_colour = v[3][1];
    s.unused[0] = v[4][0];
    s.unused[1] = v[4][1];
    s.unused[2] = v[5][0];
    s.unused[3] = v[5][1];
    if (!script.next_line(line)) return READ_FAILURE;
    if (!copy_text(s.dialog_heading, LINE_TEXT_SIZE, line)) return READ_FAILURE;
    if (!script.next_line(line)) return READ_FAILURE;
    if (!copy_text(s.default_target, DIRECTORY_TEXT_SIZE, line)) return READ_FAILURE;
    if (!script.next_line(line)) return READ_FAILURE;
    // Takes what lies between the first two "@": "x@abc@y" gives "abc". Without a second one it
    // runs to the end of the line; without a first it is empty.
    const std::size_t at = line.find('@');
    const std::string_view option = at == std::string::npos ? std::string_view{} : std::string_view(line).substr(at + 1);
    if (!copy_text(s.copy_option, LINE_TEXT_SIZE, option.substr(0, option.find('@')))) return READ_FAILURE;
    s.directory_count = 0;
    s.file_count = 0;
    return read_list(script);
}
