// The one guard for the variables a window changes while it is open: it notes the ones it is
// given and puts them back when its scope ends, on every way out. The toolkit's KeepColours and
// the installer's windows add the graphics library's settings to it.
//
//     modal::KeepValues keep{text_colour, background_colour};
#pragma once

#include <tuple>

namespace modal {

template <class... Values>
class KeepValues {
public:
    explicit KeepValues(Values&... variables) : variables_(variables...), values_(variables...) {}
    ~KeepValues() { variables_ = values_; }
    KeepValues(const KeepValues&) = delete;
    KeepValues& operator=(const KeepValues&) = delete;

private:
    std::tuple<Values&...> variables_;
    std::tuple<Values...> values_;
};

template <class... Values>
KeepValues(Values&...) -> KeepValues<Values...>;

}  // namespace modal
