#pragma once
// The console's build, compiled in. Defined by the source the embed generator writes.

#include "embedded_content.h"

namespace zuno {

const EmbeddedContentTable& console_table();

}  // namespace zuno
