# The plain Win32 layer of the Windows backend (src/platform/windows/
# win32api.*), as the target tavrel_win32api. It has no Qt, so the program's
# Windows build and the Wine-run tests of tests/windows build the same
# library from this one definition.
if(TARGET tavrel_win32api)
  return()
endif()

get_filename_component(_tavrel_src "${CMAKE_CURRENT_LIST_DIR}/../src" ABSOLUTE)
add_library(tavrel_win32api STATIC "${_tavrel_src}/platform/windows/win32api.cpp")
target_include_directories(tavrel_win32api PUBLIC "${_tavrel_src}")
target_compile_features(tavrel_win32api PUBLIC cxx_std_20)
# shell32: ShellExecuteA, Shell_NotifyIconA; user32: windows and message
# boxes; advapi32: the registry and the user's SID; shlwapi: file
# associations.
target_link_libraries(tavrel_win32api PUBLIC shell32 user32 advapi32 shlwapi)
unset(_tavrel_src)
