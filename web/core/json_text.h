#pragma once

// The results the browser's core hands to its module, written as JSON: texts
// in UTF-8, numbers, lists, objects. Just enough of JSON for that.

#include "text/sizes.h"

#include <string>
#include <string_view>

namespace rte::web {

class JsonText {
public:
    JsonText& BeginObject() { return Open('{'); }
    JsonText& EndObject() { return Close('}'); }
    JsonText& BeginList() { return Open('['); }
    JsonText& EndList() { return Close(']'); }
    // A member's name; its value follows.
    JsonText& Key(std::string_view name);
    JsonText& String(std::string_view utf8);
    JsonText& Number(Size n);
    JsonText& Bool(bool b);
    JsonText& Null();

    const std::string& Json() const { return json_; }

private:
    JsonText& Open(char c);
    JsonText& Close(char c);
    void Separate();

    std::string json_;
    bool first_ = true;   // nothing in the open list or object yet
    bool afterKey_ = false;
};

} // namespace rte::web
