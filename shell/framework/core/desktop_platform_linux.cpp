/*
 * Supplies the platform name that bridge_script writes into the page's bridge.
 */
#include "page_bridge.h"

namespace zf {

std::string_view desktop_platform() {
    return "linux";
}

}  // namespace zf
