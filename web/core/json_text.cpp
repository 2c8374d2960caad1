/*
 * Builds JSON by appending to one string in call order. Two flags shared by all nesting levels
 * decide whether a comma precedes the next item, so callers must balance brackets and follow each
 * key with a value.
 */
#include "web/core/json_text.h"

namespace rte::web {

void JsonText::Separate()
{
    if (afterKey_)
        afterKey_ = false;
    else if (!first_)
        json_ += ',';
    first_ = false;
}

JsonText& JsonText::Open(char c)
{
    Separate();
    json_ += c;
    first_ = true;
    return *this;
}

JsonText& JsonText::Close(char c)
{
    json_ += c;
    // The closed list or object is itself an item of its parent, so a following sibling gets a
    // comma.
    first_ = false;
    return *this;
}

JsonText& JsonText::Key(std::string_view name)
{
    String(name);
    json_ += ':';
    // Set after String, whose Separate would otherwise use it up and put a comma after the colon.
    afterKey_ = true;
    return *this;
}

// Control characters escaped, everything else as it is: the texts are UTF-8
// already. A stray byte would make JSON.parse fail, so none may come here.
JsonText& JsonText::String(std::string_view utf8)
{
    static const char kHex[] = "0123456789abcdef";
    Separate();
    json_ += '"';
    for (const char c : utf8) {
        // Where char is signed, UTF-8 bytes from 0x80 would otherwise count as below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json_ += '\\';
            json_ += c;
        } else if (u < 0x20) {
            json_ += "\\u00";
            json_ += kHex[u >> 4];
            json_ += kHex[u & 15];
        } else {
            json_ += c;
        }
    }
    json_ += '"';
    return *this;
}

JsonText& JsonText::Number(Size n)
{
    Separate();
    json_ += std::to_string(n);
    return *this;
}

JsonText& JsonText::Bool(bool b)
{
    Separate();
    json_ += b ? "true" : "false";
    return *this;
}

JsonText& JsonText::Null()
{
    Separate();
    json_ += "null";
    return *this;
}

} // namespace rte::web
