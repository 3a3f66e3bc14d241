#pragma once

namespace tavrel {

// Prepares a QApplication for the program's windows: the pictures, the
// Chinese font names and the default font. Call once, after the application
// object exists.
void initialiseGui();

} // namespace tavrel
