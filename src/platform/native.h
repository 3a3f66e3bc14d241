#pragma once

#include "platform/platform.h"

#include <QString>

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

// Writes the command line's texts to standard output and standard error as
// UTF-8. On Windows, where the program is a GUI program, a stream that was
// not redirected goes to the console the program was started from.
void writeStandardStreams(const QString& out, const QString& err);

} // namespace tavrel
