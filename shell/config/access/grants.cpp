#include "access/access_data.h"

namespace zuno::config {

zf::AccessGrants access_grants() {
    auto from_main = [](std::string permission) {
        return std::vector<zf::GrantEntry>{{"main", std::move(permission)}};
    };
    zf::AccessGrants grants;
    // The about tab's update events: subscribing, and releasing a subscription.
    grants.allowed_commands["plugin:event|listen"] = from_main("core:event:allow-listen");
    grants.allowed_commands["plugin:event|unlisten"] = from_main("core:event:allow-unlisten");
    // Links with target "_blank" open in the system's default program.
    grants.allowed_commands["plugin:shell|open"] = from_main("shell:allow-open");
    return grants;
}

}  // namespace zuno::config
