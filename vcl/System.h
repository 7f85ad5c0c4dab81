// The layer's basic types: text as the platform holds it, and the root of
// every object that an event can name as its sender.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

// UTF-16, as the value field holds its text on every platform.
using String = std::u16string;

// The designs and the standard library speak UTF-8; the controls speak String.
// Malformed UTF-8 becomes U+FFFD; each unpaired surrogate, U+FFFD.
String Utf8ToString(std::string_view text);
std::string StringToUtf8(std::u16string_view text);

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

} // namespace vcl
