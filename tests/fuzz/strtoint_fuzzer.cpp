// libFuzzer target: the input's bytes are UTF-16 code units (native order; an
// odd last byte is dropped). Both ways of reading must agree with each other
// and with the plain model, only EConvertError may escape, and every value
// accepted must survive a trip through IntToStr.
#include "colorvalue.h"
#include "strtoint_model.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

[[noreturn]] void Fail(const char* what, std::u16string_view text)
{
    std::fprintf(stderr, "strtoint_fuzzer: %s; text of %zu units:", what, text.size());
    for (char16_t u : text)
        std::fprintf(stderr, " %04X", static_cast<unsigned>(u));
    std::fprintf(stderr, "\n");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace colorvalue;

    // An exact-size copy with no terminator, so that the address sanitizer
    // sees any read past the last unit.
    const std::size_t n = size / 2;
    const auto units = std::make_unique<char16_t[]>(n);
    if (n != 0)
        std::memcpy(units.get(), data, n * sizeof(char16_t));
    const std::u16string_view text(units.get(), n);

    const std::optional<TColor> value = TryStrToInt(text);
    try {
        const TColor thrown = StrToInt(text);
        if (!value || thrown != *value)
            Fail("StrToInt accepts what TryStrToInt refuses, or reads another value", text);
    } catch (const EConvertError& e) {
        if (value)
            Fail("StrToInt throws where TryStrToInt accepts", text);
        if (std::strlen(e.what()) > 300)
            Fail("the error message quotes too much of the text", text);
    }

    if (model::StrToInt(text) != value)
        Fail("TryStrToInt and the model disagree", text);

    if (value) {
        char16_t buffer[MaxIntChars];
        const std::u16string_view written(buffer, static_cast<std::size_t>(IntToChars(buffer, *value) - buffer));
        if (IntToStr(*value) != written || TryStrToInt(written) != value)
            Fail("the value does not survive IntToStr and StrToInt", text);
    }
    return 0;
}
