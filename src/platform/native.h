#pragma once

#include "platform/platform.h"

#include <memory>

namespace tavrel {

// The platform of the system the program was built for; the build compiles
// exactly one backend that defines this.
std::unique_ptr<Platform> makeNativePlatform();

// Why no window could be shown here (no display, or a windowing platform
// that shows nothing), or an empty text when windows can be shown. Asked
// before the GUI starts, so that the program can say so and end instead of
// aborting inside the GUI library.
QString displayProblem();

} // namespace tavrel
