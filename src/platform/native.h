#pragma once

#include "platform/platform.h"

#include <memory>

namespace tavrel {

// The platform of the system the program was built for; the build compiles
// exactly one backend that defines this.
std::unique_ptr<Platform> makeNativePlatform();

} // namespace tavrel
