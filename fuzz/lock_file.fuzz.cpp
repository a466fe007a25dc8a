// The lock file as the second program reads it: whatever it holds, the refusal names a holder
// only in letters, digits, '.', '-' and '_' and a process id, so nothing of the file reaches the
// terminal but those.
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dos/directory_lock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = dos::lock_refusal(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string plain = "ZEP läuft bereits in diesem Verzeichnis.", named = "ZEP läuft bereits in diesem Verzeichnis (Prozess ";
    if (text == plain) return 0;
    if (text.rfind(named, 0) != 0 || text.size() > named.size() + 10 + 5 + 64 + 2) std::abort();
    for (std::size_t i = named.size(); i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '-' ||
              c == '_' || c == ' ' || c == '(' || c == ')'))
            std::abort();
    }
    return 0;
}
