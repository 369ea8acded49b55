#pragma once
// The access-control layer of the page bridge: which built-in commands ("plugin:" + set + "|" +
// command) the page of a window may call. The application's own commands are not looked up.

#include <string_view>

#include "result.h"

namespace zf {

class AccessAuthority {
public:
    virtual ~AccessAuthority() = default;
    // Success when a grant admits `command` from the window labelled `window`; otherwise the
    // error "Command " + command + " not allowed by ACL".
    virtual Status check(std::string_view command, std::string_view window) const = 0;
};

}  // namespace zf
