#pragma once

#include <string>
#include <string_view>

struct UConverter;

namespace zettori::bench {

// ICU's converter of the same name converting a whole text in one call into new memory.
class IcuBaseline {
public:
    explicit IcuBaseline(const char* converterName);
    ~IcuBaseline();
    IcuBaseline(const IcuBaseline&) = delete;
    IcuBaseline& operator=(const IcuBaseline&) = delete;

    void decode(std::string_view bytes);
    void encode(std::u16string_view text);

private:
    UConverter* m_converter;
};

} // namespace zettori::bench
