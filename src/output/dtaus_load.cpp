/*
 * Measures a file, checks it against the caller's limit and then reads it whole into memory. Any
 * result but LOAD_OK leaves the LoadedFile empty, whatever it held before.
 */
#include "output/dtaus_load.h"

#include <cstdio>
#include <new>

#include "platform/dos/dos.h"

int load_dtaus_file(std::string_view dos_name, LoadedFile& file) { return load_bounded_file(dos_name, DTAUS_FILE_LIMIT, file); }

int load_bounded_file(std::string_view dos_name, std::size_t limit, LoadedFile& file) {
    file.data.reset();
    file.size = 0;
    std::FILE* f = dos::open(dos_name, "rb");
    if (!f) return LOAD_MISSING;
    int result = LOAD_OK;
    long size = -1;
    // size stays -1 when the seek fails, so that case and a failed ftell both end as LOAD_FAILED.
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) result = LOAD_FAILED;
    else if (std::size_t(size) > limit) result = LOAD_TOO_LARGE;
    if (result == LOAD_OK) {
        file.size = std::size_t(size);
        // An empty file still gets one byte, so data is non-null after LOAD_OK; a failed
        // allocation counts as too large.
        file.data.reset(new (std::nothrow) unsigned char[file.size ? file.size : 1]);
        if (!file.data) result = LOAD_TOO_LARGE;
        else if (file.size && std::fread(file.data.get(), file.size, 1, f) != 1) result = LOAD_FAILED;
    }
    std::fclose(f);
    if (result != LOAD_OK) {
        file.data.reset();
        file.size = 0;
    }
    return result;
}
