// A small writer of JSON text for what the page's script reads: objects, arrays, numbers,
// booleans and strings (UTF-16 in, UTF-8 out, escaped as JSON requires).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kobalux::web {

class JsonWriter {
public:
    JsonWriter& beginObject() { return open('{'); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray() { return open('['); }
    JsonWriter& endArray() { return close(']'); }
    // The name of the next member of an object.
    JsonWriter& key(std::string_view name);
    JsonWriter& number(double value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();
    JsonWriter& string(std::u16string_view text);
    JsonWriter& string(std::string_view ascii);

    const std::string& text() const { return out_; }

private:
    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);
    void separate();

    std::string out_;
    bool first_ = true;  // no member or element yet at this level
};

}  // namespace kobalux::web
