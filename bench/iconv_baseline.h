#pragma once

#include <string_view>

namespace zettori::bench {

// iconv(3) converting the same bytes in one call into new memory, as the program must, since its
// text is a new string: the fastest the system's own converter goes.
class IconvBaseline {
public:
    IconvBaseline(const char* to, const char* from);
    ~IconvBaseline();
    IconvBaseline(const IconvBaseline&) = delete;
    IconvBaseline& operator=(const IconvBaseline&) = delete;

    void convert(std::string_view input);

private:
    void* m_descriptor;
};

} // namespace zettori::bench
