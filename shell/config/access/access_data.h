#pragma once
// The compiled-in access-control data: the manifests of the framework's built-in command sets,
// and the grants that admit the few built-in commands the console calls.

#include "core/access_manifest.h"

namespace zuno::config {

// The core sets and the four plug-ins that offer the page commands, by set name.
zf::ManifestMap access_manifests();

// Only event subscription, its release and opening a link, all from window "main".
zf::AccessGrants access_grants();

}  // namespace zuno::config
